/*
 * Builds the quality window's content from a LightQuality before any widget is involved. It
 * produces nine label/value rows and notes explaining what limits the values. It also produces one
 * line per TM-30 hue bin and the caption lines of the vector graphic. Labels come from
 * language::Tr, and patterns with %s are completed by Filled. Numbers go through the caller's
 * format settings. RatingNotes holds the notes about the CIE 13.3 rating; MakeLightQualityView
 * adds those that concern only the window.
 */
#include "quality/QualityView.h"

#include <cmath>

#include "platform/language/Texts.h"

namespace chromalyst::quality {
namespace {

using format::FormatFixed;
using format::FormatGeneral;

// Replaces each "%s" in turn with the next value. A "%s" left with no value is copied literally,
// and surplus values are ignored. For example, "DC = %s is above" with {"0,0061"} gives "DC =
// 0,0061 is above". A trailing lone '%' is copied as is.
std::string Filled(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' &&
        next != values.end()) {
      out += *next++;
      // Skips the 's' of the placeholder as well.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> RatingNotes(const LightQuality& q, language::Language lang,
                                     const format::FormatSettings& settings) {
  const auto label = [&](language::Text key) { return std::string(language::Tr(key, lang)); };
  const auto note = [&](language::Text key, std::initializer_list<std::string> values) {
    return Filled(language::Tr(key, lang), values);
  };
  std::vector<std::string> notes;
  // Without a CCT, the CCT status chooses one of three notes; off the locus, the note gives |Duv|
  // to three decimals.
  if (!q.cri.valid) {
    switch (q.CctStatus()) {
      case colorimetry::CctStatus::OffLocus:
        notes.push_back(note(language::Text::QualityCctOffLocus,
                             {FormatFixed(std::abs(q.cri.duv), 6, 3, settings)}));
        break;
      case colorimetry::CctStatus::OutOfRange:
        notes.push_back(label(language::Text::QualityCctOutOfRange));
        break;
      default:
        notes.push_back(label(language::Text::QualityCctUndefined));
        break;
    }
  }
  // These two need a valid colour rendering result. The range and grid notes below do not, so they
  // also appear when the CCT is undefined.
  if (q.DcTooLarge())
    notes.push_back(
        note(language::Text::QualityDcTooLarge, {FormatFixed(q.cri.dc, 6, 4, settings)}));
  if (q.DaylightExtrapolated()) notes.push_back(label(language::Text::QualityDaylightExtrapolated));
  if (q.SpectrumTooShort()) {
    notes.push_back(
        note(language::Text::QualitySpectrumShort,
             {FormatFixed(q.firstNm, 6, 0, settings), FormatFixed(q.lastNm, 6, 0, settings)}));
  }
  if (q.GridTooCoarse()) {
    notes.push_back(note(language::Text::QualityGridCoarse,
                         {FormatGeneral(std::round(q.widestStepNm * 10) / 10, 4, settings)}));
  }
  return notes;
}

LightQualityView MakeLightQualityView(const LightQuality& q, language::Language lang,
                                      const format::FormatSettings& settings) {
  // A value is shown only when its own condition holds and it is finite; otherwise the row shows
  // kNoValue and the notes say why.
  const auto fixed = [&](bool known, double v, int decimals) {
    return known && std::isfinite(v) ? FormatFixed(v, 6, decimals, settings)
                                     : std::string(kNoValue);
  };
  // The computed CCT gates the CCT, Duv, Ra, R9 and Rf rows; Rg and the α-opic rows use their own
  // validity flags.
  const bool cct = q.CctDefined();
  const auto label = [&](language::Text key) { return std::string(language::Tr(key, lang)); };
  const auto mel = static_cast<std::size_t>(colorimetry::AlphaOpic::Melanopic);

  LightQualityView view;
  // The order must follow QualityRowIndex, because `value` below indexes rows by it; R9 is r[8]
  // since the array counts from 0.
  view.rows = {
      {label(language::Text::QualityCct), fixed(cct, q.cri.cct, 0)},
      {label(language::Text::QualityCctInstrument),
       fixed(q.instrumentCct != 0, static_cast<double>(q.instrumentCct), 0)},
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

  view.notes = RatingNotes(q, lang, settings);
  // Window-only notes follow the rating notes. A missing illuminance is also a note, so "valid"
  // never shows for frames from heads other than illuminance.
  if (q.GamutUndefined()) view.notes.push_back(label(language::Text::QualityGamutUndefined));
  if (!std::isfinite(q.illuminanceLx))
    view.notes.push_back(label(language::Text::QualityNoIlluminance));
  if (view.notes.empty()) view.notes.push_back(label(language::Text::QualityValid));

  // Bins are numbered from 1. rcsHj sets the count, and rfHj is read at the same index.
  if (q.tm30.valid) {
    for (std::size_t j = 0; j < q.tm30.rcsHj.size(); ++j) {
      view.hueBins.push_back(
          Filled(language::Tr(language::Text::QualityHueBin, lang),
                 {std::to_string(j + 1), FormatFixed(q.tm30.rfHj[j], 6, 0, settings),
                  FormatFixed(q.tm30.rcsHj[j], 6, 2, settings)}));
    }
  }
  // The caption reuses the formatted row values, so it always agrees with the rows, dashes
  // included: without a CCT it reads "— K".
  const auto value = [&](QualityRowIndex row) {
    return view.rows[static_cast<std::size_t>(row)].value;
  };
  view.caption = {"Rf " + value(QualityRowIndex::Rf), "Rg " + value(QualityRowIndex::Rg),
                  label(language::Text::QualityCctShort) + " " + value(QualityRowIndex::Cct) + " K",
                  "Duv " + value(QualityRowIndex::Duv)};
  return view;
}

}  // namespace chromalyst::quality
