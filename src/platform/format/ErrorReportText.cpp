#include "platform/format/ErrorReportText.h"

namespace chromalyst::format {

std::string GeneralErrorReportText(std::string_view errorText) {
  std::string text(errorText);
  // Bytes compare unsigned, so any non-ASCII last character (a Cyrillic
  // letter in either encoding) sorts after '.' as well.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace chromalyst::format
