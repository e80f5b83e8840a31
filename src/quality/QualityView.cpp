#include "quality/QualityView.h"

#include <cmath>

#include "platform/language/Texts.h"

namespace chromalyst::quality {
namespace {

using format::FormatFixed;

std::string Filled(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' &&
        next != values.end()) {
      out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace

LightQualityView MakeLightQualityView(const LightQuality& q, language::Language lang,
                                      const format::FormatSettings& settings) {
  const auto fixed = [&](bool known, double v, int decimals) {
    return known && std::isfinite(v) ? FormatFixed(v, 6, decimals, settings) : std::string("NaN");
  };
  const bool cct = q.CctDefined();
  const auto label = [&](language::Text key) { return std::string(language::Tr(key, lang)); };
  const auto mel = static_cast<std::size_t>(colorimetry::AlphaOpic::Melanopic);

  LightQualityView view;
  view.rows = {
      {label(language::Text::QualityCct), fixed(cct, q.cri.cct, 0)},
      {label(language::Text::QualityDuv), fixed(cct, q.cri.duv, 4)},
      {label(language::Text::QualityRa), fixed(cct, q.cri.ra, 1)},
      {label(language::Text::QualityR9), fixed(cct, q.cri.r[8], 1)},
      {label(language::Text::QualityRf), fixed(cct, q.fidelity.rf, 1)},
      {label(language::Text::QualityRg), fixed(q.tm30.valid, q.tm30.rg, 1)},
      {label(language::Text::QualityMelanopicEdi),
       fixed(q.alphaOpic.valid, q.alphaOpic.edi[mel], 1)},
      {label(language::Text::QualityMelanopicDer),
       fixed(q.alphaOpic.valid, q.alphaOpic.der[mel], 3)},
  };

  if (!cct) view.notes.push_back(label(language::Text::QualityCctUndefined));
  if (q.DcTooLarge()) {
    view.notes.push_back(Filled(language::Tr(language::Text::QualityDcTooLarge, lang),
                                {FormatFixed(q.cri.dc, 6, 4, settings)}));
  }
  if (q.SpectrumTooShort()) {
    view.notes.push_back(
        Filled(language::Tr(language::Text::QualitySpectrumShort, lang),
               {FormatFixed(q.firstNm, 6, 0, settings), FormatFixed(q.lastNm, 6, 0, settings)}));
  }
  if (!std::isfinite(q.illuminanceLx))
    view.notes.push_back(label(language::Text::QualityNoIlluminance));
  if (view.notes.empty()) view.notes.push_back(label(language::Text::QualityValid));

  if (q.tm30.valid) {
    for (std::size_t j = 0; j < q.tm30.rcsHj.size(); ++j) {
      view.hueBins.push_back(
          Filled(language::Tr(language::Text::QualityHueBin, lang),
                 {std::to_string(j + 1), FormatFixed(q.tm30.rfHj[j], 6, 0, settings),
                  FormatFixed(q.tm30.rcsHj[j], 6, 2, settings)}));
    }
  }
  view.caption = {"Rf " + view.rows[4].value, "Rg " + view.rows[5].value,
                  label(language::Text::QualityCctShort) + " " + view.rows[0].value + " K",
                  "Duv " + view.rows[1].value};
  return view;
}

}  // namespace chromalyst::quality
