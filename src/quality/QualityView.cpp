#include "quality/QualityView.h"

#include <cmath>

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

LightQualityView MakeLightQualityView(const LightQuality& q, Language language,
                                      const format::FormatSettings& settings) {
  const auto fixed = [&](bool known, double v, int decimals) {
    return known && std::isfinite(v) ? FormatFixed(v, 6, decimals, settings) : std::string("NaN");
  };
  const bool cct = q.CctDefined();
  const auto label = [&](QualityText key) { return std::string(Text(key, language)); };
  const auto mel = static_cast<std::size_t>(colorimetry::AlphaOpic::Melanopic);

  LightQualityView view;
  view.rows = {
      {label(QualityText::Cct), fixed(cct, q.cri.cct, 0)},
      {label(QualityText::Duv), fixed(cct, q.cri.duv, 4)},
      {label(QualityText::Ra), fixed(cct, q.cri.ra, 1)},
      {label(QualityText::R9), fixed(cct, q.cri.r[8], 1)},
      {label(QualityText::Rf), fixed(cct, q.fidelity.rf, 1)},
      {label(QualityText::Rg), fixed(q.tm30.valid, q.tm30.rg, 1)},
      {label(QualityText::MelanopicEdi), fixed(q.alphaOpic.valid, q.alphaOpic.edi[mel], 1)},
      {label(QualityText::MelanopicDer), fixed(q.alphaOpic.valid, q.alphaOpic.der[mel], 3)},
  };

  if (!cct) view.notes.push_back(label(QualityText::CctUndefined));
  if (q.DcTooLarge()) {
    view.notes.push_back(
        Filled(Text(QualityText::DcTooLarge, language), {FormatFixed(q.cri.dc, 6, 4, settings)}));
  }
  if (q.SpectrumTooShort()) {
    view.notes.push_back(
        Filled(Text(QualityText::SpectrumShort, language),
               {FormatFixed(q.firstNm, 6, 0, settings), FormatFixed(q.lastNm, 6, 0, settings)}));
  }
  if (!std::isfinite(q.illuminanceLx)) view.notes.push_back(label(QualityText::NoIlluminance));
  if (view.notes.empty()) view.notes.push_back(label(QualityText::Valid));

  view.caption = {"Rf " + view.rows[4].value, "Rg " + view.rows[5].value,
                  label(QualityText::CctShort) + " " + view.rows[0].value + " K",
                  "Duv " + view.rows[1].value};
  return view;
}

}  // namespace chromalyst::quality
