#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace chromalyst::rendering {

inline constexpr const char* kWorkbookName = "CRI_KQ.xls";
// The empty workbook shipped beside the program.
inline constexpr const char* kWorkbookTemplateName = "CRI_KQ-template.xlsx";

struct WorkbookPlaces {
  std::filesystem::path programDir;  // the folder of the executable
  std::filesystem::path dataDir;     // the per-user data folder
  // Where the shipped template may lie, in order.
  std::vector<std::filesystem::path> templates;
  // Whether the program may write in a folder; by default the system's answer.
  std::function<bool(const std::filesystem::path&)> writable;
};

// The workbook of the CRI commands: CRI_KQ.xls in the program's folder when
// that folder is writable (a build tree, a portable copy), otherwise in the
// per-user data folder. A missing workbook is made from the template first.
// Throws chromalyst::Error when neither the workbook nor a template is there
// or the copy fails.
std::filesystem::path LocateWorkbook(const WorkbookPlaces& places);

}  // namespace chromalyst::rendering
