#pragma once

#include <optional>
#include <string_view>

namespace chromalyst::language {

// The two interface languages. The window keeps its language as the text
// `lblLand` ("eng" or "rus"); these functions are the only readers of it.
enum class Language { English, Russian };

// The three ways the window's texts read `lblLand`, equal for "eng" and
// "rus" and apart only for any other value:
// most texts: English for "eng", Russian otherwise;
Language ForMostTexts(std::string_view lblLand);
// unit names: Russian for "rus", English for "eng", none (keep the shown one)
// otherwise;
std::optional<Language> ForUnitNames(std::string_view lblLand);
// tolerance-area headings: Russian for "rus", English otherwise.
Language ForAreaHeadings(std::string_view lblLand);

// The stored setting "Language": "rus" is Russian, anything else (empty
// when absent) English.
Language FromStored(std::string_view stored);

// "eng" or "rus", the value of `lblLand` and of the stored setting.
std::string_view Code(Language language);

}  // namespace chromalyst::language
