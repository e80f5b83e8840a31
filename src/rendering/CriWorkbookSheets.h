#pragma once

#include <vector>

#include "platform/spreadsheet/WorkbookFormulas.h"

namespace chromalyst::rendering {

// The CRI workbook as saved: the first sheet "CRI" with the inputs, the
// results and their headings, the second "Report" with what the results
// rest on.
std::vector<spreadsheet::SavedSheet> CriWorkbookSheets(
    const spreadsheet::IWorkbookFormulas& formulas, const spreadsheet::Cells& inputs);

}  // namespace chromalyst::rendering
