#pragma once

#include <array>
#include <optional>
#include <string>

#include "export/ReferenceReport.h"
#include "link/HeadKind.h"
#include "link/TMeasurement.h"
#include "platform/format/DateFormat.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::exporting {

// The main-window texts the report reads, with their start-up values.
struct ReportWindowTexts {
  std::string lblLand = "eng";
  bool Labk = false;            // PhotometricValue is shown divided by 1000
  std::string lblVisual = "1";  // "1" spectrum view: the spectrum lines follow
  std::string LbTcc = "0";      // current temperature, whole number
  std::string LbTcc1 = "0";     // temperature of the last CRI calculation
  std::string ComboBox4 = "CIE 1931 RGB";
  std::string ComboBox2 = "E";
  std::string ComboBox3 = "None";
  std::string lbGamma = "2,2";
  PhotometricCaptions captions{"Luminance:", "L", "cd/m", "L", "fL"};
  std::string EdtCRI = "0";
  std::string EdtRall = "0";
  std::array<std::string, 15> RLb{"0", "0", "0", "0", "0", "0", "0", "0",
                                  "0", "0", "0", "0", "0", "0", "0"};  // R1Lb .. R15Lb
};

// Everything one report is made of: the record, the window texts, the moment
// of writing and the user's number settings.
struct ReportInput {
  TMeasurement measurement;
  ReportWindowTexts texts;
  // The value a report of an unknown head repeats (kept in the window state).
  float convertedPhotometricValue = 0;
  format::LocalDateTime now;
  std::string timeText;  // `now` in the user's long time format, e.g. 13:02:05
  format::FormatSettings format;
  // While the window compares with a reference: a section after the lines
  // above.
  std::optional<ReportComparison> comparison;
};

// The report and what it changes in the main window.
struct MeasurementReport {
  std::string bytes;  // Windows-1251, CRLF line ends, no byte-order mark
  // Kept in the window state for the next report.
  float convertedPhotometricValue = 0;
  // The CRI results were stale: EdtCRI, EdtRall, R1Lb..R15Lb and RaLb read
  // "0" now and the bars of Series96 are gone.
  bool criResultsCleared = false;
};

// The report text of the measurement the window shows. Throws
// chromalyst::Error with the conversion text at the first of LbTcc, LbTcc1,
// EdtCRI, EdtRall, R1Lb..R15Lb that holds no whole number.
MeasurementReport WriteMeasurementReport(const ReportInput& input);

}  // namespace chromalyst::exporting
