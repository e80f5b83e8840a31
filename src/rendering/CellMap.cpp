/*
 * Fills the input cells of the CRI workbook through the ISheet interface from the main window's
 * displayed texts and the measurement. Texts are written as they are shown, and displayed numbers
 * are parsed with the locale settings first. The captions that depend on the head come from the
 * head table.
 */
#include "rendering/CellMap.h"

#include "link/HeadKind.h"
#include "platform/format/NumberParse.h"
#include "rendering/CriWorkbookLayout.h"

namespace chromalyst::rendering {
namespace {

namespace l = layout;

std::string LongTime(const format::LocalDateTime& t) {
  return format::FormatDateTime("hh:nn:ss", t);
}

}  // namespace

void WriteInputCells(ISheet& sheet, const CriInputs& in, const format::LocalDateTime& now,
                     const format::FormatSettings& settings) {
  const auto text = [&](CellRef cell, const std::string& value) { sheet.Write(cell, value); };
  // Parsing a display text can throw, and the cells written before then stay written, so the order
  // of the writes below decides what a failure leaves.
  const auto number = [&](CellRef cell, const std::string& shown) {
    sheet.Write(cell, format::ParseFloat(shown, settings));
  };
  text(l::kDate, format::FormatDateTime("dd.mm.yyyy", now));
  text(l::kTime, LongTime(now));
  text(l::kRgbSettings, in.ComboBox4 + ", Ref.White:" + in.ComboBox2 +
                            ", Ad.Metod:" + in.ComboBox3 + ", Gamma: " + in.lbGamma);
  text(l::kTristimulusX, in.EdtCoordX);
  text(l::kTristimulusY, in.EdtCoordY);
  text(l::kTristimulusZ, in.EdtCoordZ);
  text(l::kTristimulusR, in.EdtCoordR);
  text(l::kTristimulusG, in.EdtCoordG);
  text(l::kTristimulusB, in.EdtCoordB);
  number(l::kChromaX, in.EdtX);
  number(l::kChromaY, in.EdtY);
  number(l::kChromaU, in.EdtU);
  number(l::kChromaV, in.EdtV);
  number(l::kChromaR, in.EdtR);
  number(l::kChromaG, in.EdtG);
  text(l::kQuantityName, in.lblLumStr);
  number(l::kPhotometricValue, in.EdtLum);
  number(l::kConvertedValue, in.EdtLumfL);
  // E26, E27, G27, G26 by measuring head; any other head leaves them as they are.
  if (const HeadKindInfo* head = HeadOfKind(in.measurement.Kind)) {
    const std::string symbol = std::string(head->symbol) + " =";
    text(l::kPhotometricSymbol, symbol);
    // For a head with no converted unit, a single space overwrites the converted symbol and unit
    // so that earlier captions do not linger.
    if (head->convertedUnit.empty()) {
      text(l::kConvertedSymbol, " ");
      text(l::kConvertedUnit, " ");
    } else {
      text(l::kConvertedSymbol, symbol);
      text(l::kConvertedUnit, std::string(head->convertedUnit));
    }
    // The luminance unit is written as the workbook's own caption.
    text(l::kPhotometricUnit, head->kind == HeadKind::Luminance ? "кд/м^2" : in.lblcd_m);
  }
  // The CCT cell gets a whole number parsed from the displayed text.
  sheet.Write(l::kCct, format::ParseInt32(in.EdtTc));
  // WavelengthKind 0 selects the first caption, any other value the second.
  text(l::kWavelengthCaption, in.measurement.WavelengthKind == 0 ? "Доминантная длина волны:"
                                                                 : "Дополнительная длина волны:");
  text(l::kWavelength, in.EdtDominantNM);
  text(l::kPurity, in.EdtPE);
  // Writes kSpectrumPoints wavelength and value pairs straight from the measurement's arrays, as
  // numbers rather than text.
  for (int i = 0; i < l::kSpectrumPoints; ++i) {
    sheet.Write(l::SpectrumNm(i), in.measurement.SpectrumWavelength[static_cast<std::size_t>(i)]);
    sheet.Write(l::SpectrumValue(i), in.measurement.SpectrumValue[static_cast<std::size_t>(i)]);
  }
  // The instrument's 61 points are the whole spectrum: one measured on
  // another grid, left by an earlier command, is no longer the light's.
  sheet.Clear(l::kMeasuredBlockFirst, l::kMeasuredBlockLast);
}

}  // namespace chromalyst::rendering
