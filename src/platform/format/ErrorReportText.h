#pragma once

#include <string>
#include <string_view>

namespace chromalyst::format {

// The text of the general error report: a '.' is appended when the text is not
// empty and its last character sorts after '.' (letters, digits, ':', '?').
std::string GeneralErrorReportText(std::string_view errorText);

}  // namespace chromalyst::format
