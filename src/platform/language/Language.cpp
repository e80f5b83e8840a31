/*
 * Turns the window's language text into the Language enum in three slightly different ways, and
 * converts the stored setting and the enum back to that text. Only the exact codes "eng" and "rus"
 * are recognised.
 */
#include "platform/language/Language.h"

namespace chromalyst::language {

namespace {
constexpr std::string_view kEnglish = "eng";
constexpr std::string_view kRussian = "rus";
}  // namespace

Language ForMostTexts(std::string_view lblLand) {
  // Any value that is not "eng", including an empty one, counts as Russian here.
  return lblLand == kEnglish ? Language::English : Language::Russian;
}

std::optional<Language> ForUnitNames(std::string_view lblLand) {
  if (lblLand == kRussian) return Language::Russian;
  if (lblLand == kEnglish) return Language::English;
  // Empty optional: callers keep the unit name already shown.
  return std::nullopt;
}

Language ForAreaHeadings(std::string_view lblLand) {
  return lblLand == kRussian ? Language::Russian : Language::English;
}

Language FromStored(std::string_view stored) {
  return stored == kRussian ? Language::Russian : Language::English;
}

std::string_view Code(Language language) {
  // Anything other than English maps to "rus", so the two codes round-trip through FromStored.
  return language == Language::English ? kEnglish : kRussian;
}

}  // namespace chromalyst::language
