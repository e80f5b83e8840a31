// Reading the CRI workbook file back: the zip container through minizip, the
// sheet and shared-string parts through expat.
#include <expat.h>
#include <unzip.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/spreadsheet/XlsxFile.h"

namespace chromalyst::spreadsheet {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargestPart = 64u << 20;  // no part of ours comes near this

[[noreturn]] void NotOurs(const fs::path& path, const std::string& why) {
  throw Error("The file \"" + path.string() + "\" is not a CRI workbook: " + why + ".");
}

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
    if (unzLocateFile(file_, name, 1) != UNZ_OK) return false;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(file_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kLargestPart || unzOpenCurrentFile(file_) != UNZ_OK) {
      NotOurs(path_, std::string("its part ") + name + " cannot be read");
    }
    out.assign(static_cast<std::size_t>(info.uncompressed_size), '\0');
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

// A small expat driver: start and end tags without namespace prefixes, text
// collected between them.
class XmlParts {
 public:
  virtual ~XmlParts() = default;
  void Parse(const fs::path& path, const std::string& xml, const char* part) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    parser_ = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(
        parser,
        [](void* self, const XML_Char* name, const XML_Char** attributes) {
          static_cast<XmlParts*>(self)->Guarded(
              [&](XmlParts& parts) { parts.Start(LocalName(name), attributes); });
        },
        [](void* self, const XML_Char* name) {
          static_cast<XmlParts*>(self)->Guarded(
              [&](XmlParts& parts) { parts.End(LocalName(name)); });
        });
    XML_SetCharacterDataHandler(parser, [](void* self, const XML_Char* text, int length) {
      static_cast<XmlParts*>(self)->text_.append(text, static_cast<std::size_t>(length));
    });
    const bool ok =
        XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    parser_ = nullptr;
    if (refusal_) std::rethrow_exception(std::exchange(refusal_, nullptr));
    if (!ok) NotOurs(path, std::string("its part ") + part + " is no valid XML");
  }

 protected:
  virtual void Start(std::string_view name, const XML_Char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  static const char* Attribute(const XML_Char** attributes, std::string_view name) {
    for (int i = 0; attributes[i] != nullptr; i += 2) {
      if (name == attributes[i]) return attributes[i + 1];
    }
    return nullptr;
  }
  std::string text_;

 private:
  // A refusal inside a handler must not unwind through expat's C frames (the
  // parser would never be freed): it stops the parser and is thrown again
  // once the parser is gone.
  template <class Handler>
  void Guarded(Handler&& handler) {
    if (refusal_) return;
    try {
      handler(*this);
    } catch (...) {
      refusal_ = std::current_exception();
      XML_StopParser(parser_, XML_FALSE);
    }
  }

  XML_Parser parser_ = nullptr;
  std::exception_ptr refusal_;
  static std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
  }
};

class SharedStrings final : public XmlParts {
 public:
  std::vector<std::string> strings;

 protected:
  void Start(std::string_view name, const XML_Char**) override {
    if (name == "si") current_.clear();
    text_.clear();
  }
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
  void Start(std::string_view name, const XML_Char** attributes) override {
    if (name == "c") {
      const char* ref = Attribute(attributes, "r");
      const char* type = Attribute(attributes, "t");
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
  void Store() {
    if (type_ == "inlineStr") {
      cells[cell_] = inline_;
    } else if (type_ == "s") {
      char* end = nullptr;
      const unsigned long index = std::strtoul(value_.c_str(), &end, 10);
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
      cells[cell_] = number;
    }
  }

  fs::path path_;
  const std::vector<std::string>& strings_;
  CellRef cell_;
  std::string type_, value_, inline_;
};

}  // namespace

Cells ReadXlsx(const fs::path& path) {
  Zip zip(path);
  std::string part;
  if (!zip.Read("docProps/custom.xml", part) ||
      part.find(std::string("name=\"") + kWorkbookMarkName + "\"") == std::string::npos) {
    NotOurs(path, "it was not written by this program");
  }
  SharedStrings strings;
  if (zip.Read("xl/sharedStrings.xml", part)) strings.Parse(path, part, "sharedStrings.xml");
  if (!zip.Read("xl/worksheets/sheet1.xml", part)) NotOurs(path, "it has no first sheet");
  SheetCells sheet(path, strings.strings);
  sheet.Parse(path, part, "sheet1.xml");
  return std::move(sheet.cells);
}

}  // namespace chromalyst::spreadsheet
