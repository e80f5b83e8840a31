// Reading a workbook back: a sheet that the reader refuses part-way through is
// reported, and the parser does not outlive the refusal (the sanitizer build
// runs this under LeakSanitizer).
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/spreadsheet/XlsxFile.h"

namespace chromalyst::spreadsheet {
namespace {

namespace fs = std::filesystem;

// The mark every workbook here is written with and read against; its name is what the custom
// properties part carries.
const WorkbookMark kMark{"TestWorkbook", "1"};

// A zip of the parts given, marked as ours.
fs::path WriteWorkbook(const std::string& sheet) {
  // The process id keeps parallel test processes apart; within one process every call reuses this
  // path, and APPEND_STATUS_CREATE starts a new archive over whatever is there.
  const fs::path path =
      fs::temp_directory_path() / ("xlsx-read-" + std::to_string(::getpid()) + ".xlsx");
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  // Three parts: the property naming the mark, one shared string at index 0 ("Ra"), and the sheet
  // under test.
  const std::vector<std::pair<std::string, std::string>> parts = {
      {"docProps/custom.xml", "<Properties><property name=\"" + kMark.name + "\"/></Properties>"},
      {"xl/sharedStrings.xml", "<sst><si><t>Ra</t></si></sst>"},
      {"xl/worksheets/sheet1.xml", sheet}};
  for (const auto& [name, bytes] : parts) {
    // minizip writes one entry at a time, so each part is opened, written and closed before the
    // next.
    zipOpenNewFileInZip64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  }
  // Closing writes the zip's central directory; until then the parts cannot be found by a reader.
  zipClose(zip, nullptr);
  return path;
}

TEST(XlsxRead, ReadsCellsAndRefusesABadSheetWithTheReason) {
  // Each case supplies only the cells of row 4 between this head and tail.
  const std::string head = "<worksheet><sheetData><row r=\"4\">";
  const std::string tail = "</row></sheetData></worksheet>";
  {
    const fs::path path = WriteWorkbook(head + "<c r=\"E4\" t=\"s\"><v>0</v></c>" +
                                        "<c r=\"F4\"><v>85.5</v></c>" + tail);
    // Cells are keyed by {row, column}: E4 becomes {4, 5}, F4 becomes {4, 6}.
    const Cells cells = ReadXlsx(path, kMark);
    // t="s" with value 0 indexes the shared strings, giving "Ra"; the untyped F4 is read as a
    // number.
    EXPECT_EQ(std::get<std::string>(cells.at({4, 5})), "Ra");
    EXPECT_EQ(std::get<double>(cells.at({4, 6})), 85.5);
    fs::remove(path);
  }
  const struct {
    std::string sheet;
    std::string reason;
  } cases[] = {
      {head + "<c><v>1</v></c><c r=\"F4\"><v>2</v></c>" + tail, "a cell has no reference"},
      {head + "<c r=\"F4\"><v>x</v></c>" + tail, "cell F4 holds no number"},
      {head + "<c r=\"E4\" t=\"s\"><v>1</v></c>" + tail, "cell E4 names no shared text"},
      {head + "<c r=\"F4\">" + tail, "its part sheet1.xml is no valid XML"},
  };
  // Each case reuses the one path, so the file is removed before the next is written.
  for (const auto& c : cases) {
    const fs::path path = WriteWorkbook(c.sheet);
    try {
      ReadXlsx(path, kMark);
      // Reaching here means the bad sheet was read without an Error.
      ADD_FAILURE() << "accepted: " << c.sheet;
    } catch (const Error& e) {
      // The message names the file and the reason and ends with a period.
      EXPECT_EQ(std::string(e.what()),
                "The file \"" + path.string() + "\" is not a CRI workbook: " + c.reason + ".");
    }
    fs::remove(path);
  }
}

}  // namespace
}  // namespace chromalyst::spreadsheet
