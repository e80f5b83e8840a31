/*
 * Checks three ways of reading a stored language code, and the run-time texts looked up by key. In
 * the cases shown, ForMostTexts gives Russian for anything but exactly "eng". ForUnitNames gives
 * no language for unknown codes, and ForAreaHeadings falls back to English. FromStored reads only
 * exactly "rus" as Russian, and Tr returns a key's text in the given language.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/language/Language.h"
#include "platform/language/Texts.h"

namespace chromalyst::language {
namespace {

TEST(Language, TheThreeReadingsAgreeOnEngAndRusAndDifferOnlyElsewhere) {
  struct Case {
    std::string_view lblLand;
    Language most;
    std::optional<Language> units;
    Language headings;
  };
  // The match is case-sensitive: "ENG" takes the same fallbacks as an empty or unknown code.
  const Case cases[] = {
      {"eng", Language::English, Language::English, Language::English},
      {"rus", Language::Russian, Language::Russian, Language::Russian},
      {"", Language::Russian, std::nullopt, Language::English},
      {"deu", Language::Russian, std::nullopt, Language::English},
      {"ENG", Language::Russian, std::nullopt, Language::English},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForMostTexts(c.lblLand), c.most) << c.lblLand;
    EXPECT_EQ(ForUnitNames(c.lblLand), c.units) << c.lblLand;
    EXPECT_EQ(ForAreaHeadings(c.lblLand), c.headings) << c.lblLand;
  }
  EXPECT_EQ(FromStored("rus"), Language::Russian);
  // FromStored has the opposite default to ForMostTexts: anything but exact "rus", including case
  // or blank variants, reads as English.
  for (std::string_view other : {"eng", "", "Rus", "rus "})
    EXPECT_EQ(FromStored(other), Language::English) << other;
  // Code returns the two codes that ForMostTexts recognises, so a stored value reads back as the
  // same language.
  EXPECT_EQ(Code(Language::English), "eng");
  EXPECT_EQ(Code(Language::Russian), "rus");
}

TEST(LanguageTexts, RunTimeTextsAsTheWindowSetsThem) {
  struct Case {
    Text key;
    std::string_view english;
    std::string_view russian;
  };
  // The two temperature keys share their English text but differ in Russian, and the two open
  // hints differ only in the Russian spelling, so each pair needs separate keys.
  const Case cases[] = {
      {Text::StatusSearching, "Search for devices...", "Поиск прибора..."},
      {Text::StatusReceiving, "Receiving data...", "Прием данных..."},
      // The heading of a luminance frame keeps its spelling.
      {Text::LuminanceFrameHeading, "Luninance:", "Яркость:"},
      {Text::UnitKiloLux, "klx", "клк"},
      // Not defined at a search start, not measured for a frame.
      {Text::TemperatureNotDefined, "Is not defined...", "Не определена..."},
      {Text::TemperatureNotMeasured, "Is not defined...", "Не измерить..."},
      // Latin K in both.
      {Text::TextViewTemperature, "Tcc = %d K", "Тц = %d K"},
      {Text::WorkbookOpenError, "Error opening the file CRI_KQ.xls!",
       "Ошибка открытия файла CRI_KQ.xls!"},
      {Text::OpenHintStartUp, "Open CRI_KQ.xls", "Открыть книгу с расчётом CRI"},
      {Text::OpenHintSwitch, "Open CRI_KQ.xls", "Открыть книгу с расчетом CRI"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tr(c.key, Language::English), c.english);
    EXPECT_EQ(Tr(c.key, Language::Russian), c.russian);
  }
}

}  // namespace
}  // namespace chromalyst::language
