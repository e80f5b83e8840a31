// The CRI workbook as a file: what is not one is refused, saying what it is,
// before anything is read; a number that is not finite leaves its cell empty.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "export/ExportTestSupport.h"
#include "platform/files/FileError.h"
#include "rendering/CriFormulas.h"
#include "rendering/SpreadsheetTestSupport.h"

namespace chromalyst::rendering {
namespace {

namespace fs = std::filesystem;

// Returns the text of the FileError that OpenCriWorkbook throws, in the given language, or
// "opened" when it throws none, so each case checks a whole message with one comparison; any other
// exception leaves this function and fails the test.
std::string ErrorOpening(const fs::path& path,
                         language::Language language = language::Language::English) {
  try {
    OpenCriWorkbook(path);
  } catch (const files::FileError& e) {
    return e.Text(language);
  }
  return "opened";
}

TEST(WorkbookFile, OpenSaysWhatThePathNamesInsteadOfAWorkbook) {
  testing::TempFolder folder;
  const fs::path missing = folder.Path() / "missing.xls";
  const fs::path pipe = folder.Path() / "pipe.xls";
  // mkfifo makes a real named pipe with owner-only access; the test stops here if it cannot be
  // made, since every case below would then mean nothing.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path huge = folder.Path() / "huge.xls";
  { std::ofstream(huge) << ""; }
  // 700u << 20 is 734,003,200 bytes, which the expected text calls 700 MB, so the message counts a
  // megabyte as 2^20 bytes.
  fs::resize_file(huge, 700u << 20);  // sparse: takes no room
  const struct {
    fs::path path;
    std::string text;
  } cases[] = {
      {missing, "The file \"" + missing.string() + "\" does not exist."},
      {pipe, "\"" + pipe.string() + "\" is a named pipe, not a file."},
      {"/dev/null", "\"/dev/null\" is a device, not a file."},
      {folder.Path(), "\"" + folder.Path().string() + "\" is a folder, not a file."},
      {huge, "The workbook \"" + huge.string() +
                 "\" is 700 MB; a CRI workbook never comes near 16 MB, so it was not read."},
  };
  // Each case compares the full sentence, so the quoting of the path and the wording for each kind
  // of path are checked too.
  for (const auto& c : cases) EXPECT_EQ(ErrorOpening(c.path), c.text);
  // The same pipe refusal in Russian shows that the text is built from the language passed to
  // Text, not fixed when the error is thrown.
  EXPECT_EQ(ErrorOpening(pipe, language::Language::Russian),
            "\"" + pipe.string() + "\" - именованный канал, а не файл.");
}

// A workbook of legal form whose sheet unpacks to more than any of ours does.
TEST(WorkbookFile, APartThatUnpacksToTooMuchIsNotRead) {
  testing::TempFolder folder;
  const fs::path path = folder.Path() / "CRI_KQ.xls";
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  // The custom property carries the name of the formulas' mark, so the archive passes as a CRI
  // workbook up to the point where the sheet is unpacked.
  const std::string mark =
      "<Properties><property name=\"" + CriWorkbookFormulas()->Mark().name + "\"/></Properties>";
  // 40u << 20 is 41,943,040 blanks; they deflate to very little, so the file stays small while the
  // part unpacks to tens of megabytes.
  const std::string sheet =
      "<worksheet><sheetData>" + std::string(40u << 20, ' ') + "</sheetData></worksheet>";
  for (const auto& [name, bytes] :
       {std::pair<const char*, const std::string&>{"docProps/custom.xml", mark},
        std::pair<const char*, const std::string&>{"xl/worksheets/sheet1.xml", sheet}}) {
    zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  // Keeping the archive under 1 MB means the 16 MB file-size refusal cannot apply, so the message
  // below must come from the unpacked size.
  ASSERT_LT(fs::file_size(path), 1u << 20);
  EXPECT_EQ(ErrorOpening(path), "The file \"" + path.string() +
                                    "\" is not a CRI workbook: its part "
                                    "xl/worksheets/sheet1.xml cannot be read.");
}

TEST(WorkbookFile, NumbersThatAreNotFiniteLeaveTheirCellsEmpty) {
  testing::TempFolder folder;
  const fs::path path = folder.Path() / "CRI_KQ.xls";
  CreateEmptyCriWorkbook(path);
  {
    auto book = OpenCriWorkbook(path);
    // Illuminant A on the 61-point grid fills rows 37 to 97; rows 40 and 41 hold its fourth and
    // fifth values, which are then overwritten.
    testing::WriteLightInputs(*book, testing::InstrumentGrid(colorimetry::IlluminantA()), 500, "lx",
                              2856);
    book->Write({40, 6}, std::numeric_limits<float>::quiet_NaN());
    book->Write({41, 6}, std::numeric_limits<float>::infinity());
    // F19 takes a non-finite double, where F40 and F41 take non-finite singles, so both number
    // widths are covered.
    book->Write({19, 6}, -std::numeric_limits<double>::infinity());
    book->Close(true);
  }
  std::string sheet = exporting::ZipMember(path.string(), "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(sheet.empty());
  // Lowercasing lets one search catch "NaN", "nan", "INF" or "Infinity" however the writer spells
  // them.
  std::transform(sheet.begin(), sheet.end(), sheet.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  EXPECT_EQ(sheet.find("nan"), std::string::npos);
  EXPECT_EQ(sheet.find("inf"), std::string::npos);
  // A cell whose value is not finite gets no element in the sheet XML at all, not an element with
  // an empty or special value.
  EXPECT_EQ(sheet.find("r=\"f40\""), std::string::npos);
  EXPECT_EQ(sheet.find("r=\"f19\""), std::string::npos);
  // F42 still holds a finite value, so its presence shows that only the bad cells were dropped,
  // not the column or the whole spectrum.
  EXPECT_NE(sheet.find("r=\"f42\""), std::string::npos);  // its neighbour is a number
  // Read back, the cells are empty; the spectrum lacks a value, so there is no Ra.
  auto again = OpenCriWorkbook(path);
  EXPECT_FALSE(again->Stored().contains({40, 6}));
  // With F40 missing, the spectrum has a gap, so reading F4 (Ra) throws Error instead of giving a
  // number.
  EXPECT_THROW(again->Value({4, 6}), Error);
}

}  // namespace
}  // namespace chromalyst::rendering
