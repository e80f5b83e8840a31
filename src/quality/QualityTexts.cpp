/*
 * Holds the English and Russian texts of the quality window in one constexpr table, placed in
 * enumeration order. A compile-time check ensures each entry's key equals its position. This lets
 * Text index the table directly by the enumerator's value instead of searching. A new key
 * therefore needs its entry at the matching position, or the build fails.
 */
#include "quality/QualityTexts.h"

#include <array>

namespace chromalyst::quality {
namespace {

// One row of the table: its key and its two translations. They are string literals with static
// storage, so the views returned by Text stay valid for the whole run.
struct Entry {
  QualityText key;
  std::string_view english;
  std::string_view russian;
};

// In the order of the enumeration.
constexpr std::array kTexts{
    Entry{QualityText::Title, "Light quality", "Качество света"},
    Entry{QualityText::Cct, "CCT, K", "КЦТ, К"},
    Entry{QualityText::CctShort, "CCT", "КЦТ"},
    Entry{QualityText::Duv, "Duv", "Duv"},
    Entry{QualityText::Ra, "Ra", "Ra"},
    Entry{QualityText::R9, "R9", "R9"},
    Entry{QualityText::Rf, "Rf (CIE 2017, TM-30)", "Rf (CIE 2017, TM-30)"},
    Entry{QualityText::Rg, "Rg (TM-30)", "Rg (TM-30)"},
    Entry{QualityText::MelanopicEdi, "Melanopic EDI, lx", "Меланопическая EDI, лк"},
    Entry{QualityText::MelanopicDer, "Melanopic DER", "Меланопический DER"},
    Entry{QualityText::Freeze, "Freeze", "Заморозить"},
    Entry{QualityText::Frozen, "Frozen: the values of the moment of freezing",
          "Заморожено: значения на момент остановки"},
    Entry{QualityText::Valid, "All values valid", "Все значения действительны"},
    Entry{QualityText::CctUndefined, "CCT undefined: the light is too far from white",
          "КЦТ не определена: свет слишком далёк от белого"},
    Entry{QualityText::DcTooLarge,
          "DC = %s is above 0.0054: colour rendering indices are not meaningful",
          "DC = %s больше 0,0054: индексы цветопередачи не имеют смысла"},
    Entry{QualityText::SpectrumShort,
          "Spectrum too short (%s to %s nm): its edge values are held up to 380-780 nm",
          "Спектр слишком короткий (%s - %s нм): до 380-780 нм взяты его крайние значения"},
    Entry{QualityText::NoIlluminance, "EDI needs the illuminance head",
          "Для EDI нужна головка освещённости"},
    Entry{QualityText::WaitingSpectrum, "Waiting for a spectrum", "Ожидание спектра"},
};

// Being constexpr, this runs inside the static_assert at compile time. It only checks the entries
// present, so the table must also hold one entry per enumerator (18 now). Text indexes it without
// a bounds check.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kTexts.size(); ++i)
    if (static_cast<std::size_t>(kTexts[i].key) != i) return false;
  return true;
}
static_assert(InEnumOrder(), "the text table follows the enumeration");

}  // namespace

// Any language other than Russian gets the English text.
std::string_view Text(QualityText key, Language language) {
  const Entry& e = kTexts[static_cast<std::size_t>(key)];
  return language == Language::Russian ? e.russian : e.english;
}

}  // namespace chromalyst::quality
