# Doxygen input filter for the public headers: their comments are plain C
# comments, written to be read in the header. This turns them into Doxygen's
# form on the way in, leaving the files as they are:
#   - the file's opening comment describes the file;
#   - "/* ---- Title ---- */" opens a group (a page of the reference) that lasts
#     to the next such line;
#   - a comment right before a declaration documents it; a comment followed by
#     a blank line or by another comment is a note of the group it stands in
#     (the first note after the group's title line is its one-line summary);
#   - a comment after code on the same line documents that member.
function flush(next_line,    i, doc, first) {
  if (n == 0) return
  for (i = 1; i <= n; i++) gsub(/</, "\\<", block[i])   # <Word> is text, not HTML
  first = block[1]
  if (!seen_file_comment) {
    sub(/\/\*/, "/** @file " file_name "\n *", first)
    seen_file_comment = 1
  } else if (next_line ~ /^[ \t]*$/ || next_line ~ /^\/\* ----/ ||
             (next_line ~ /^[ \t]*\/\*/ && next_line !~ /^[ \t]*\/\* clang-format/)) {
    if (group == "") {
      sub(/\/\*/, "/**", first)
    } else {                            # close the group, describe it, reopen it
      sub(/\/\*/, "/** @} */ /** @addtogroup " group "\n *", first)
      if (n == 1) sub(/\*\/[ \t]*$/, "\n * @{ */", first)
      else sub(/\*\/[ \t]*$/, "\n * @{ */", block[n])
    }
  } else {
    sub(/\/\*/, "/**", first)
  }
  print first
  for (i = 2; i <= n; i++) print block[i]
  n = 0
}
function section_id(title,    id) {
  id = tolower(title)
  gsub(/[^a-z0-9]+/, "_", id)
  sub(/^_/, "", id); sub(/_$/, "", id)
  return file_id "_" id
}
BEGIN { n = 0; group = ""; file_id = FILENAME }
FNR == 1 {
  file_id = FILENAME
  sub(/.*\//, "", file_id); file_name = file_id; sub(/\..*$/, "", file_id)
}
{
  line = $0
  if (n > 0 && !closed) {               # inside a comment block
    block[++n] = line
    if (line ~ /\*\//) closed = 1
    next
  }
  if (n > 0 && closed) flush(line)
  if (line ~ /^\/\* ---- .* \*\/$/) {     # a section: a group of its own
    title = line
    sub(/^\/\* -+ */, "", title); sub(/ *-* *\*\/$/, "", title)
    opening = (group != "") ? "/** @} */ " : ""
    group = section_id(title)
    print opening "/** @defgroup " group " " title "\n * @{ */"
    next
  }
  if (line ~ /^[ \t]*\/\* clang-format/) { print line; next }
  if (line ~ /^[ \t]*\/\*/) {            # a comment of its own
    n = 1; block[1] = line; closed = (line ~ /\*\//)
    next
  }
  if (line ~ /[^ \t].*\/\* /) sub(/\/\* /, "/**< ", line)   # after a member
  if (line ~ /^#endif/ && group != "" && line ~ /_H \*\/$/) {
    print "/** @} */ " line; group = ""; next
  }
  print line
}
END { flush("") }
