#pragma once

#include <string>

#include "link/TMeasurement.h"
#include "platform/format/DateFormat.h"
#include "platform/format/NumberFormat.h"
#include "rendering/Spreadsheet.h"

namespace chromalyst::rendering {

// What the CRI and PPFD commands hand to the workbook: the texts of the
// numbers panel and the selectors as shown, the measurement, the language.
struct CriInputs {
  std::string lblLand = "eng";
  std::string ComboBox4, ComboBox2, ComboBox3, lbGamma;  // RGB model, white, adaptation, gamma
  std::string EdtCoordX, EdtCoordY, EdtCoordZ;
  std::string EdtCoordR, EdtCoordG, EdtCoordB;
  std::string EdtX, EdtY, EdtU, EdtV, EdtR, EdtG;
  std::string lblLumStr, EdtLum, EdtLumfL, lblcd_m;
  std::string EdtTc, EdtDominantNM, EdtPE;
  TMeasurement measurement;
};

// Writes the input cells of the workbook map in their order (E7 .. F97,
// CriWorkbookLayout.h): the date and time of `now`, the texts, the displayed
// numbers converted with the locale's separator, the captions by measuring
// head, the spectrum as singles; a spectrum as measured on another grid is
// cleared.
// A display text that is no number throws chromalyst::Error at its cell, after
// the cells before it have been written.
void WriteInputCells(ISheet& sheet, const CriInputs& in, const format::LocalDateTime& now,
                     const format::FormatSettings& settings);

}  // namespace chromalyst::rendering
