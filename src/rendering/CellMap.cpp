#include "rendering/CellMap.h"

#include "link/HeadKind.h"
#include "platform/format/NumberParse.h"

namespace chromalyst::rendering {
namespace {

constexpr int kE = 5, kF = 6, kG = 7;

std::string LongTime(const format::LocalDateTime& t) {
  return format::FormatDateTime("hh:nn:ss", t);
}

}  // namespace

void WriteInputCells(ISheet& sheet, const CriInputs& in, const format::LocalDateTime& now,
                     const format::FormatSettings& settings) {
  const auto text = [&](int row, int column, const std::string& value) {
    sheet.Write({row, column}, value);
  };
  const auto number = [&](int row, const std::string& shown) {
    sheet.Write({row, kF}, format::ParseFloat(shown, settings));
  };
  text(7, kE, format::FormatDateTime("dd.mm.yyyy", now));
  text(7, kF, LongTime(now));
  text(9, kE,
       in.ComboBox4 + ", Ref.White:" + in.ComboBox2 + ", Ad.Metod:" + in.ComboBox3 +
           ", Gamma: " + in.lbGamma);
  text(12, kF, in.EdtCoordX);
  text(13, kF, in.EdtCoordY);
  text(14, kF, in.EdtCoordZ);
  text(15, kF, in.EdtCoordR);
  text(16, kF, in.EdtCoordG);
  text(17, kF, in.EdtCoordB);
  number(19, in.EdtX);
  number(20, in.EdtY);
  number(21, in.EdtU);
  number(22, in.EdtV);
  number(23, in.EdtR);
  number(24, in.EdtG);
  text(25, kE, in.lblLumStr);
  number(26, in.EdtLum);
  number(27, in.EdtLumfL);
  // E26, E27, G27, G26 by measuring head; any other head leaves them as they are.
  if (const HeadKindInfo* head = HeadOfKind(in.measurement.Kind)) {
    const std::string symbol = std::string(head->symbol) + " =";
    text(26, kE, symbol);
    if (head->convertedUnit.empty()) {
      text(27, kE, " ");
      text(27, kG, " ");
    } else {
      text(27, kE, symbol);
      text(27, kG, std::string(head->convertedUnit));
    }
    // The luminance unit is written as the workbook's own caption.
    text(26, kG, head->kind == HeadKind::Luminance ? "кд/м^2" : in.lblcd_m);
  }
  sheet.Write({30, kF}, format::ParseInt32(in.EdtTc));
  text(31, kE,
       in.measurement.WavelengthKind == 0 ? "Доминантная длина волны:"
                                          : "Дополнительная длина волны:");
  text(32, kF, in.EdtDominantNM);
  text(34, kF, in.EdtPE);
  for (int i = 0; i < SpectrumPointCount; ++i) {
    sheet.Write({37 + i, kE}, in.measurement.SpectrumWavelength[static_cast<std::size_t>(i)]);
    sheet.Write({37 + i, kF}, in.measurement.SpectrumValue[static_cast<std::size_t>(i)]);
  }
}

}  // namespace chromalyst::rendering
