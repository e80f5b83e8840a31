// Reading a workbook file back: the zip container through minizip, the
// sheet and shared-string parts through the SAX reader.
#include <unzip.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/files/FileError.h"
#include "platform/spreadsheet/XlsxFile.h"
#include "platform/xml/SaxParser.h"

namespace chromalyst::spreadsheet {
namespace {

namespace fs = std::filesystem;

// Every refusal of a file that cannot be read back as our workbook leaves as a WorkbookNotOurs
// FileError naming the path, with the reason as its one detail.
[[noreturn]] void NotOurs(const fs::path& path, const std::string& why) {
  throw files::FileError(files::FileProblem::WorkbookNotOurs, path.string(), {why});
}

// Holds the minizip handle of one container while it is read; the constructor refuses the path
// when minizip cannot open it, so the destructor only ever closes an open handle.
class Zip {
 public:
  explicit Zip(const fs::path& path) : path_(path), file_(unzOpen64(path.c_str())) {
    if (file_ == nullptr) NotOurs(path, "it is no spreadsheet file");
  }
  ~Zip() { unzClose(file_); }
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;

  // The part's bytes; false when the container has no such part.
  bool Read(const char* name, std::string& out) {
    // The part name is matched case-sensitively (the 1); a missing part is no error here, the
    // caller decides.
    if (unzLocateFile(file_, name, 1) != UNZ_OK) return false;
    unz_file_info64 info{};
    // The size in the part's header is checked before anything is allocated, so a part claiming
    // more than kLargestPartBytes is refused without reserving its memory.
    if (unzGetCurrentFileInfo64(file_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kLargestPartBytes || unzOpenCurrentFile(file_) != UNZ_OK) {
      NotOurs(path_, std::string("its part ") + name + " cannot be read");
    }
    out.assign(static_cast<std::size_t>(info.uncompressed_size), '\0');
    // An empty part is not read at all; otherwise a short read and a negative minizip error both
    // make got differ from the size.
    const int got =
        out.empty() ? 0 : unzReadCurrentFile(file_, out.data(), static_cast<unsigned>(out.size()));
    const int closed = unzCloseCurrentFile(file_);  // checks the CRC
    if (got != static_cast<int>(out.size()) || closed != UNZ_OK) {
      NotOurs(path_, std::string("its part ") + name + " is damaged");
    }
    return true;
  }

 private:
  fs::path path_;
  unzFile file_;
};

// Start and end tags without namespace prefixes, text collected between them.
class XmlParts : public xml::SaxHandler {
 public:
  void Parse(const fs::path& path, const std::string& text, const char* part) {
    try {
      xml::Parse(text, *this, part);
    } catch (const xml::MalformedXml&) {
      NotOurs(path, std::string("its part ") + part + " is no valid XML");
    }
  }

 protected:
  // Expat may hand the text of one element over in several pieces, so they are appended; Start and
  // End clear it, leaving only the text of the innermost element.
  void Text(std::string_view text) override { text_.append(text); }
  std::string text_;
};

class SharedStrings final : public XmlParts {
 public:
  std::vector<std::string> strings;

 protected:
  void Start(std::string_view name, const xml::Attributes&) override {
    if (name == "si") current_.clear();
    text_.clear();
  }
  // A shared string made of several runs has one t per run, joined in order: runs holding ab and c
  // give abc.
  void End(std::string_view name) override {
    if (name == "t") current_ += text_;
    if (name == "si") strings.push_back(current_);
    text_.clear();
  }

 private:
  std::string current_;
};

class SheetCells final : public XmlParts {
 public:
  SheetCells(const fs::path& path, const std::vector<std::string>& strings)
      : path_(path), strings_(strings) {}
  Cells cells;

 protected:
  void Start(std::string_view name, const xml::Attributes& attributes) override {
    if (name == "c") {
      const char* ref = attributes.Find("r");
      const char* type = attributes.Find("t");
      if (ref == nullptr) NotOurs(path_, "a cell has no reference");
      cell_ = ParseCellName(ref);
      type_ = type == nullptr ? "n" : type;
      value_.clear();
      inline_.clear();
    }
    text_.clear();
  }
  void End(std::string_view name) override {
    if (name == "v") value_ = text_;
    if (name == "t") inline_ += text_;
    if (name == "c") Store();
    text_.clear();
  }

 private:
  // Only texts and finite numbers are kept; other cell types, such as booleans or errors, and
  // numeric cells with no v are left out.
  void Store() {
    if (type_ == "inlineStr") {
      cells[cell_] = inline_;
    } else if (type_ == "s") {
      char* end = nullptr;
      const unsigned long index = std::strtoul(value_.c_str(), &end, 10);
      // Example: value 3 with two shared strings gives index 3, which is not below 2, so it is
      // refused; -1 becomes the largest unsigned long and is refused the same way.
      if (value_.empty() || *end != '\0' || index >= strings_.size()) {
        NotOurs(path_, "cell " + CellName(cell_) + " names no shared text");
      }
      cells[cell_] = strings_[index];
    } else if (type_ == "str") {
      cells[cell_] = value_;
    } else if (type_ == "n" && !value_.empty()) {
      char* end = nullptr;
      const double number = std::strtod(value_.c_str(), &end);
      if (*end != '\0') NotOurs(path_, "cell " + CellName(cell_) + " holds no number");
      // "nan" and "inf" are no numbers a cell can hold: such a cell is empty.
      if (std::isfinite(number)) cells[cell_] = number;
    }
  }

  fs::path path_;
  const std::vector<std::string>& strings_;
  CellRef cell_;
  std::string type_, value_, inline_;
};

}  // namespace

Cells ReadXlsx(const fs::path& path, const WorkbookMark& mark) {
  Zip zip(path);
  std::string part;
  // The custom-properties part must hold a property named as the mark; without that part or that
  // name the file is refused before any sheet is read.
  if (!zip.Read("docProps/custom.xml", part) ||
      part.find("name=\"" + mark.name + "\"") == std::string::npos) {
    NotOurs(path, "it was not written by this program");
  }
  SharedStrings strings;
  // Read first because s cells refer to these strings by index; when the part is missing the list
  // stays empty and any s cell is refused.
  if (zip.Read("xl/sharedStrings.xml", part)) strings.Parse(path, part, "sharedStrings.xml");
  if (!zip.Read("xl/worksheets/sheet1.xml", part)) NotOurs(path, "it has no first sheet");
  SheetCells sheet(path, strings.strings);
  sheet.Parse(path, part, "sheet1.xml");
  return std::move(sheet.cells);
}

}  // namespace chromalyst::spreadsheet
