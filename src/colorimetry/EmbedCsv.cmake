# Turns one CIE CSV table (header line, then wavelength and values per row)
# into a C++ source holding it as a constant array, so no program needs the
# file at run time. Run with: cmake -DCSV=in.csv -DOUT=out.cpp -DSYMBOL=kName -P EmbedCsv.cmake
foreach(var CSV OUT SYMBOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedCsv.cmake: ${var} is not set")
  endif()
endforeach()

file(STRINGS "${CSV}" lines)
list(LENGTH lines lineCount)
if(lineCount LESS 2)
  message(FATAL_ERROR "${CSV}: no data rows")
endif()

list(POP_FRONT lines header)
string(STRIP "${header}" header)
string(REPLACE "," ";" headerFields "${header}")
list(LENGTH headerFields fieldCount)
math(EXPR columnCount "${fieldCount} - 1")
if(columnCount LESS 1)
  message(FATAL_ERROR "${CSV}: the header names no value column")
endif()
list(POP_FRONT headerFields)
set(columnNames "")
foreach(name IN LISTS headerFields)
  string(APPEND columnNames "\"${name}\", ")
endforeach()

set(rows "")
set(rowCount 0)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "," ";" fields "${line}")
  list(LENGTH fields n)
  if(NOT n EQUAL fieldCount)
    message(FATAL_ERROR "${CSV}: row '${line}' has ${n} fields, the header ${fieldCount}")
  endif()
  set(row "")
  foreach(field IN LISTS fields)
    if(NOT field MATCHES "^-?[0-9]+(\\.[0-9]+)?$")
      message(FATAL_ERROR "${CSV}: '${field}' is not a plain decimal number")
    endif()
    if(NOT field MATCHES "\\.")
      string(APPEND field ".0")
    endif()
    string(APPEND row "${field}, ")
  endforeach()
  string(APPEND rows "    ${row}\n")
  math(EXPR rowCount "${rowCount} + 1")
endforeach()

get_filename_component(csvName "${CSV}" NAME)
file(WRITE "${OUT}"
"// Generated from ${csvName} at build time; edit the CSV, not this file.
#include \"colorimetry/EmbeddedTables.h\"

namespace chromalyst::colorimetry::embedded {
namespace {
constexpr const char* kColumns[] = {${columnNames}};
constexpr double kCells[] = {
${rows}};
}  // namespace

extern const CsvTable ${SYMBOL}{kColumns, ${columnCount}, kCells, ${rowCount}};

}  // namespace chromalyst::colorimetry::embedded
")
