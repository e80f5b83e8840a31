#pragma once

// The section a report ends with while the window compares with a reference:
// the reference, its own values, the differences and the verdict.

#include <string>

#include "compare/Differences.h"
#include "compare/Tolerance.h"
#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"

namespace chromalyst::exporting {

struct ReportComparison {
  std::string reference;  // what it is called: as named, or the frame's name
  compare::Light referenceLight;
  compare::Differences differences;
  compare::Tolerance tolerance;
  compare::Verdict verdict;
};

// The section's lines as UTF-8, each ended with CR LF, tab-separated like
// the report: the words in `language`, "d" for the differences (the code
// page has no Greek), numbers with the user's separator.
std::string ReferenceReportLines(const ReportComparison& comparison, language::Language language,
                                 const format::FormatSettings& settings);

}  // namespace chromalyst::exporting
