// The CRI workbook as the program opens it (OpenCriWorkbook: the zip, the XML
// parts, our mark, the cells), and the results evaluated from what it holds.
// A user can hand any file to the Open command or put any file where the
// workbook lies. Refusals are Error exceptions; anything else is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Error.h"
#include "platform/spreadsheet/Workbook.h"
#include "rendering/CriFormulas.h"

using namespace chromalyst;

namespace {

// One private folder per fuzzing process, for the file and its lock.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "workbook-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Folder() / "CRI_KQ.xls";
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
  try {
    auto book = rendering::OpenCriWorkbook(file);
    const format::FormatSettings settings{};
    // Every stored cell as the window shows it, and the results the CRI and
    // PPFD commands read: Ra, Rall, PPFD blue and Ee.
    for (const auto& [cell, value] : book->Stored()) (void)book->Text(cell, settings);
    for (const spreadsheet::CellRef result :
         {spreadsheet::CellRef{4, 6}, {4, 8}, {4, 9}, {7, 13}}) {
      try {
        (void)book->Text(result, settings);
      } catch (const Error&) {
      }
    }
    book->Close(false);
  } catch (const Error&) {
  }
  return 0;
}
