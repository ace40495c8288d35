# Writes the table of engine/core/Utf16.cpp's upper-casing: the simple upper-case mapping (field 12
# of the Unicode Character Database's UnicodeData.txt) of every code point of the Basic
# Multilingual Plane that has one and whose capital is in that plane too, as {lower, upper} pairs
# in code point order. Run at build time:
#
#   cmake -DINPUT=/usr/share/unicode/UnicodeData.txt -DOUTPUT=UpperCaseTable.inc -P UpperCaseTable.cmake
#
# The output is rewritten only when its content changes.
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "${INPUT} is missing: install Debian's unicode-data package (scripts/install-deps)")
endif()
set(field "[^;]*;")
# Fields 0 to 12; lines with an empty field 12 have no simple upper-case mapping and are skipped.
set(pattern "^([0-9A-F]+);${field}${field}${field}${field}${field}${field}${field}${field}${field}${field}${field}([0-9A-F]+);")
file(STRINGS "${INPUT}" lines REGEX "${pattern}")
set(pairs "")
set(count 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "${pattern}" matched "${line}")
  string(LENGTH "${CMAKE_MATCH_1}" fromDigits)
  string(LENGTH "${CMAKE_MATCH_2}" toDigits)
  if(fromDigits LESS_EQUAL 4 AND toDigits LESS_EQUAL 4)
    string(APPEND pairs "    {0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}},\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count LESS 1000)
  message(FATAL_ERROR "${INPUT} gave only ${count} upper-case mappings: it is not the UnicodeData.txt expected")
endif()
file(WRITE "${OUTPUT}.new"
     "// Generated at build time by engine/core/UpperCaseTable.cmake from ${INPUT}; do not edit.\n"
     "// ${count} simple upper-case mappings of the Basic Multilingual Plane, by code point.\n"
     "{\n${pairs}}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
