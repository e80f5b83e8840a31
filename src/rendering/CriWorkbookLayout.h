#pragma once

#include "platform/spreadsheet/Cell.h"

// The cell layout of the CRI workbook's first sheet, defined once: the input
// cells the commands write (in their order), the result cells the formulas
// fill, and the spectrum as measured when the 61 points cannot carry it.
// Rows and columns count from 1 (column 5 is E).
namespace chromalyst::rendering::layout {

using spreadsheet::CellRef;

inline constexpr int kE = 5, kF = 6, kG = 7, kH = 8;

// Inputs.
inline constexpr CellRef kDate{7, kE};
inline constexpr CellRef kTime{7, kF};
inline constexpr CellRef kRgbSettings{9, kE};
inline constexpr CellRef kTristimulusX{12, kF};
inline constexpr CellRef kTristimulusY{13, kF};
inline constexpr CellRef kTristimulusZ{14, kF};
inline constexpr CellRef kTristimulusR{15, kF};
inline constexpr CellRef kTristimulusG{16, kF};
inline constexpr CellRef kTristimulusB{17, kF};
inline constexpr CellRef kChromaX{19, kF};
inline constexpr CellRef kChromaY{20, kF};
inline constexpr CellRef kChromaU{21, kF};
inline constexpr CellRef kChromaV{22, kF};
inline constexpr CellRef kChromaR{23, kF};
inline constexpr CellRef kChromaG{24, kF};
inline constexpr CellRef kQuantityName{25, kE};
inline constexpr CellRef kPhotometricValue{26, kF};
inline constexpr CellRef kConvertedValue{27, kF};
inline constexpr CellRef kPhotometricSymbol{26, kE};
inline constexpr CellRef kConvertedSymbol{27, kE};
inline constexpr CellRef kPhotometricUnit{26, kG};
inline constexpr CellRef kConvertedUnit{27, kG};
inline constexpr CellRef kCct{30, kF};
inline constexpr CellRef kWavelengthCaption{31, kE};
inline constexpr CellRef kWavelength{32, kF};
inline constexpr CellRef kPurity{34, kF};
// The 61 spectrum points: wavelength in E, value in F, sample i in row 37 + i.
inline constexpr int kSpectrumFirstRow = 37;
inline constexpr int kSpectrumPoints = 61;
inline constexpr int kSpectrumLastRow = kSpectrumFirstRow + kSpectrumPoints - 1;
inline constexpr CellRef SpectrumNm(int i) {
  return {kSpectrumFirstRow + i, kE};
}
inline constexpr CellRef SpectrumValue(int i) {
  return {kSpectrumFirstRow + i, kF};
}
// The spectrum as measured, point by point from row 37 down (wavelength in
// O, value in P), when its grid is not the 61 points': the results are
// computed from it then. Empty otherwise.
inline constexpr int kMeasuredNmColumn = 15, kMeasuredValueColumn = 16;
inline constexpr int kMeasuredMostPoints = 100000;
inline constexpr CellRef MeasuredNm(int i) {
  return {kSpectrumFirstRow + i, kMeasuredNmColumn};
}
inline constexpr CellRef MeasuredValue(int i) {
  return {kSpectrumFirstRow + i, kMeasuredValueColumn};
}
// The block with its headings above it, as a command clears it.
inline constexpr CellRef kMeasuredBlockFirst{kSpectrumFirstRow - 1, kMeasuredNmColumn};
inline constexpr CellRef kMeasuredBlockLast = MeasuredValue(kMeasuredMostPoints - 1);

// Results.
inline constexpr CellRef kRa{4, kF};
inline constexpr CellRef kRall{4, kH};
inline constexpr CellRef kPpfdBlue{4, 9};
inline constexpr CellRef kPpfdGreen{4, 10};
inline constexpr CellRef kPpfdRed{4, 11};
inline constexpr CellRef kPpfdPar{4, 12};
inline constexpr CellRef kIrradiance{7, 13};
// R1 .. R15 (n = 1 .. 15) in H40 .. H54, Ra again in H55 (n = 16).
inline constexpr CellRef SpecialIndex(int n) {
  return {39 + n, kH};
}
inline constexpr CellRef kSpecialRa = SpecialIndex(16);

}  // namespace chromalyst::rendering::layout
