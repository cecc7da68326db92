"""The manual's link check over small made-up manuals: each case is a set of
pages and the problems the check must report (none for a manual whose links
all hold). Usage: test_check_html.py <docs folder>"""
from __future__ import annotations

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1))
import check_html  # noqa: E402

GOOD = '<p id="top">x</p><a href="#top">here</a><a href="b.html#end">there</a>'
CASES = [
    ("links that hold, a link to another site left alone",
     {"a.html": GOOD + '<a href="https://example.org/">out</a><script src="_static/s.js">',
      "b.html": '<h1 id="end">b</h1>', "_static/s.js": ""}, []),
    ("a page that does not exist", {"a.html": '<a href="c.html">c</a>'}, ["c.html: no such file"]),
    ("a place that does not exist", {"a.html": '<a href="b.html#nowhere">b</a>', "b.html": ""},
     ["b.html#nowhere: no place of that id"]),
    ("a place on the page itself", {"a.html": '<a href="#gone">up</a>'}, ["#gone: no place of that id"]),
    ("a script from elsewhere", {"a.html": '<script src="https://cdn.example/x.js"></script>'},
     ["loads https://cdn.example/x.js from elsewhere"]),
    ("a style sheet from elsewhere", {"a.html": '<link rel="stylesheet" href="//cdn.example/x.css">'},
     ["loads //cdn.example/x.css from elsewhere"]),
    ("an image missing", {"a.html": '<img src="_images/none.png">'}, ["_images/none.png: no such file"]),
    ("a font from elsewhere in a style sheet",
     {"a.html": "", "_static/s.css": "@font-face { src: url('https://fonts.example/f.woff2') }"},
     ["loads https://fonts.example/f.woff2 from elsewhere"]),
    ("a link out of the manual", {"sub/a.html": '<a href="../../etc/passwd">x</a>'},
     ["leads out of the manual"]),
]


class CheckHtml(unittest.TestCase):
    def test_cases(self) -> None:
        for name, pages, wanted in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                for path, text in pages.items():
                    (root / path).parent.mkdir(parents=True, exist_ok=True)
                    (root / path).write_text(text)
                problems = check_html.check(root)
                self.assertEqual(len(problems), len(wanted), problems)
                for problem, part in zip(problems, wanted):
                    self.assertIn(part, problem)


if __name__ == "__main__":
    unittest.main()
