#pragma once

// The light-quality window's texts in both interface languages: one table.

#include <string_view>

namespace chromalyst::quality {

enum class Language { English, Russian };

enum class QualityText {
  Title,
  Cct,
  CctShort,  // in the vector graphic's caption
  Duv,
  Ra,
  R9,
  Rf,
  Rg,
  MelanopicEdi,
  MelanopicDer,
  Freeze,
  Frozen,
  Valid,
  CctUndefined,     // no CCT: nothing can be computed
  DcTooLarge,       // %s: the DC value
  SpectrumShort,    // %s, %s: the first and last wavelength
  NoIlluminance,    // EDI needs the illuminance head
  WaitingSpectrum,  // before the first frame
};

// The text for a key; `%s` marks where a caller puts a value.
std::string_view Text(QualityText key, Language language);

}  // namespace chromalyst::quality
