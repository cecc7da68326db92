"""The reader of the headers (cmake/interface/read_headers.py): a table of
declarations and what the model makes of them, and a table of the lines it
refuses, each with the place its message must name."""

from __future__ import annotations

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "cmake" / "interface"))
import read_headers  # noqa: E402

PRELUDE = """typedef struct Conn* H;
typedef uint32_t AxisMask;
typedef enum Mode ZELTO_ENUM_TYPE(uint32_t) { Mode_A = 0, Mode_B = 2 } Mode;
typedef struct Rec { int32_t X; char Name[8]; } Rec;
"""


def read(text: str) -> read_headers.Model:
    model = read_headers.Model()
    read_headers.read_header(PRELUDE + text, "T.h", {"API": "lib"}, True, model)
    return model


def kinds(model: read_headers.Model) -> list[tuple[str, str]]:
    return [(p["name"], p["kind"]) for p in model.exports[-1]["parameters"]]


class Exports(unittest.TestCase):
    CASES = [
        # (declaration with its comment, the parameters' kinds, other facts of the export)
        ("/* Reads. [out: value] */\nAPI int32_t F(H h, uint32_t i, double* value);",
         [("h", "handle"), ("i", "value"), ("value", "out")], {}),
        ("/* Text. [out: buffer] */\nAPI int32_t F(H h, char* buffer, uint32_t size);",
         [("h", "handle"), ("buffer", "out_text"), ("size", "text_size")],
         {"buffer": {"size": "size"}}),
        ("/* Id. [out: id, may be NULL] [id: ID_SIZE bytes] */\nAPI void F(uint32_t c, char* id);",
         [("c", "value"), ("id", "out_text")], {"id": {"bytes": "ID_SIZE"}, "nullable": ["id"]}),
        ("/* Writes. [values: count elements] */\n"
         "API int32_t F(H h, const double* values, uint32_t count);",
         [("h", "handle"), ("values", "array"), ("count", "value")],
         {"values": {"elements": ["count"]}}),
        ("/* Per axis. [rates: one per axis of axes] */\n"
         "API int32_t F(H h, AxisMask axes, const double* rates);",
         [("h", "handle"), ("axes", "value"), ("rates", "array")],
         {"rates": {"per_axis_of": "axes"}}),
        ("/* Data. [out: data] [data: n * m elements] */\n"
         "API int32_t F(H h, uint32_t n, uint32_t m, double* data);",
         [("h", "handle"), ("n", "value"), ("m", "value"), ("data", "out_array")],
         {"data": {"elements": ["n", "m"]}}),
        ("/* Enum, record and handle out. [out: mode, rec, h2] */\n"
         "API int32_t F(Mode m, Rec r, Mode* mode, Rec* rec, H* h2);",
         [("m", "enum"), ("r", "record"), ("mode", "out_enum"), ("rec", "out_record"),
          ("h2", "out_handle")], {}),
        ("/* Table. [out: rec] */\nAPI int32_t F(Rec* rec, size_t size);",
         [("rec", "out_record"), ("size", "record_size")], {}),
        ("/* Apply, or not. [c may be NULL] */\nAPI int32_t F(H c, const char* text);",
         [("c", "handle"), ("text", "text")], {"nullable": ["c"]}),
        ("/* None. */\nAPI ErrorValue F(void);", [], {}),
    ]

    def test_declarations_and_their_kinds(self) -> None:
        for text, expected, facts in self.CASES:
            with self.subTest(text=text):
                model = read(text)
                self.assertEqual(kinds(model), expected)
                export = model.exports[-1]
                self.assertEqual(export["line"], PRELUDE.count("\n") + text.count("\n") + 1)
                for name, value in facts.items():
                    if name == "nullable":
                        self.assertEqual([p["name"] for p in export["parameters"]
                                          if p["nullable"]], value)
                    else:
                        param = next(p for p in export["parameters"] if p["name"] == name)
                        self.assertEqual(param["length"], value)

    def test_types_sections_and_comments(self) -> None:
        model = read("/* ---- Motion ------------ */\n/* Bits of the Status word. */\n"
                     "enum { Status_A = 1, Status_B = 1 << 4, Status_C = -0x7FFFFFFF - 1 };\n"
                     "typedef ErrorValue (*Handler)(H h, Rec* data);\n"
                     "/* Moves. Units: mm. */\nAPI int32_t Move(H h, double x);\n"
                     "enum Plain { Plain_X = 3 };\n")
        self.assertEqual(model.aliases["AxisMask"]["type"], "uint32_t")
        self.assertEqual(model.handles["H"]["tag"], "Conn")
        self.assertEqual(model.records[0]["fields"],
                         [{"type": "int32_t", "name": "X", "length": None},
                          {"type": "char", "name": "Name", "length": 8}])
        enums = {e["name"]: e for e in model.enums}
        self.assertEqual(enums["Mode"]["members"], [{"name": "Mode_A", "value": 0},
                                                    {"name": "Mode_B", "value": 2}])
        self.assertTrue(enums["Status"]["flag"])
        self.assertEqual([m["value"] for m in enums["Status"]["members"]],
                         [1, 16, -2147483648])
        self.assertFalse(enums["Plain"]["typed"])
        self.assertEqual([p["type"] for p in model.callbacks["Handler"]["parameters"]],
                         ["H", "Rec*"])
        move = model.exports[-1]
        self.assertEqual((move["section"], move["comment"]), ("Motion", "Moves. Units: mm."))
        self.assertEqual(move["line"] - move["comment_line"], 1)

    def test_cplusplus_blocks_and_macros_are_skipped(self) -> None:
        model = read("#ifdef __cplusplus\nAPI int32_t CppOnly(H h);\n#endif\n"
                     "#define LONG(x) \\\n  ((x) + 1)\nZELTO_LAYOUT_CHECK(sizeof(Rec) == 12)\n"
                     "/* Kept. */\nAPI int32_t Kept(H h);\n")
        self.assertEqual([e["name"] for e in model.exports], ["Kept"])
        self.assertEqual(model.exports[0]["line"], PRELUDE.count("\n") + 8)
        self.assertEqual(model.packings, [])

    def test_packing_macros_give_their_fields(self) -> None:
        model = read("#define PACK(kind, number) \\\n"
                     "  ((int32_t)((((uint32_t)(kind)&0x7Fu) << 25) | ((uint32_t)(number)&511u)))\n"
                     "#define WIDE(a) ((uint32_t)((((uint32_t)(a)&0xFFu) << 8)))\n")
        self.assertEqual([(p["name"], p["line"], p["parameters"], p["result"], p["fields"])
                          for p in model.packings], [
            ("PACK", PRELUDE.count("\n") + 1, ["kind", "number"], "int32_t",
             [{"parameter": "kind", "mask": 0x7F, "shift": 25},
              {"parameter": "number", "mask": 511, "shift": 0}]),
            ("WIDE", PRELUDE.count("\n") + 3, ["a"], "uint32_t",
             [{"parameter": "a", "mask": 0xFF, "shift": 8}])])


class Refusals(unittest.TestCase):
    # (text after the prelude, the line its message names, words of the message)
    CASES = [
        ("/* Writes. */\nAPI int32_t F(H h, double* value);", 2, "does not name it in [out"),
        ("/* Odd. [out: value] [value: some of them] */\nAPI int32_t F(double* value);", 2,
         "no rule for the marker"),
        ("/* Reads. [out: values] */\nAPI int32_t F(H h, double* values, uint32_t count);", 2,
         "looks like an element count"),
        ("/* Array. */\nAPI int32_t F(const double* values);", 2, "needs a length marker"),
        ("/* Names. [out: other] */\nAPI int32_t F(double* value);", 2, "which is no parameter"),
        ("\ntypedef enum E ZELTO_ENUM_TYPE(uint32_t) { E_A } E;", 2, "explicit value"),
        ("enum { Loose_A = 1 };", 1, "Bits of the <Word> word"),
        ("typedef float Real;", 1, "no integer type"),
        ("int x = 3;\n", 1, "no rule for the declaration"),
        ("\n\nAPI int32_t F(H h) extra\n", 3, "cannot read the declaration"),
        ("/* Bad. */\nAPI int32_t F(H h, double value[3]);", 2, "cannot read the parameter"),
        ("\n#define PACK(a, b) ((int32_t)(((uint32_t)(a)&0xFFu)))", 2,
         "packs other arguments than it takes"),
    ]

    def test_refused_lines_are_named(self) -> None:
        base = PRELUDE.count("\n")
        for text, line, words in self.CASES:
            with self.subTest(text=text):
                with self.assertRaises(read_headers.HeaderError) as caught:
                    read(text)
                self.assertIn(f"T.h:{base + line}", str(caught.exception))
                self.assertIn(words, str(caught.exception))


class ErrorList(unittest.TestCase):
    HEAD = "/* list */\n#define ZELTO_ERROR_LIST(CODE, LOCATION, RESERVED) \\\n"

    def test_codes_and_locations(self) -> None:
        model = read_headers.Model()
        read_headers.read_errors(self.HEAD + "  CODE(0, NoError) \\\n  CODE(9, Lost) \\\n"
                                 "  LOCATION(9, 0, Lost, NoLocation) \\\n"
                                 "  RESERVED(9, 1, Lost, Spare)\n\n", "E.h", model)
        self.assertEqual([(e["code"], e["name"]) for e in model.errors],
                         [(0, "NoError"), (9, "Lost")])
        self.assertEqual(model.errors[1]["locations"],
                         [{"location": 0, "name": "NoLocation", "reserved": False},
                          {"location": 1, "name": "Spare", "reserved": True}])

    def test_refused_rows(self) -> None:
        for rows, line, words in [
            ("  CODE(9, Lost) \\\n  CODE(3, Early)\n", 4, "does not ascend"),
            ("  CODE(9, Lost) \\\n  LOCATION(9, 1, Lost, Gap)\n", 4, "leaves a gap"),
            ("  CODE(9, Lost) \\\n  LOCATION(8, 0, Other, NoLocation)\n", 4, "does not follow"),
            ("  CODE(x, Lost)\n", 3, "cannot read the error row"),
        ]:
            with self.subTest(rows=rows):
                with self.assertRaises(read_headers.HeaderError) as caught:
                    read_headers.read_errors(self.HEAD + rows + "\n", "E.h", read_headers.Model())
                self.assertIn(f"E.h:{line}", str(caught.exception))
                self.assertIn(words, str(caught.exception))


class TheProjectHeaders(unittest.TestCase):
    def test_every_export_of_the_headers_is_read(self) -> None:
        root = pathlib.Path(__file__).resolve().parents[2]
        model = read_headers.read_all(root)
        for header in read_headers.HEADERS:
            text = (root / header["path"]).read_text()
            name = pathlib.Path(header["path"]).name
            for api in header["apis"]:
                declared = sum(1 for line in text.split("\n") if line.startswith(api + " "))
                read = [e for e in model.exports if e["header"] == name and e["api"] == api]
                self.assertEqual(len(read), declared, f"{name} {api}")
        marked = [e for e in model.exports if e["header"] in ("ZeltoC.h", "ErrorTags.h")]
        self.assertTrue(all(p["kind"] for e in marked for p in e["parameters"]))


if __name__ == "__main__":
    unittest.main()
