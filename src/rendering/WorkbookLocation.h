#pragma once

#include <filesystem>
#include <vector>

namespace chromalyst::rendering {

inline constexpr const char* kWorkbookName = "CRI_KQ.xls";
// The empty workbook shipped with the program.
inline constexpr const char* kWorkbookTemplateName = "CRI_KQ-template.xlsx";
// Beside the program, this file says it runs from its own folder (a build
// tree, a portable copy) and keeps its workbook there.
inline constexpr const char* kPortableMarkerName = "chromalyst.portable";

struct WorkbookPlaces {
  std::filesystem::path programDir;  // the folder of the executable
  std::filesystem::path dataDir;     // the per-user data folder
  // Where the shipped template may lie, in order.
  std::vector<std::filesystem::path> templates;
};

// The workbook of the CRI commands: CRI_KQ.xls in the program's folder when
// the portable marker lies there, otherwise in the per-user data folder. An
// installed program never writes beside itself, even where it could (root,
// /usr/bin). A missing workbook is made from the template first. Throws
// chromalyst::Error when neither the workbook nor a template is there or the
// copy fails.
std::filesystem::path LocateWorkbook(const WorkbookPlaces& places);

}  // namespace chromalyst::rendering
