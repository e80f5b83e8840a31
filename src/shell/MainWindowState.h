#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "measurement/FramePipeline.h"

namespace chromalyst::shell {

// What the main window holds besides what it shows. Items that the behaviour
// reads back as text stay texts ("0"/"1" flags, decimal numbers), so a value
// that does not convert fails the same way a hidden field would. The link's
// own items (FoundPort, SelectedPort, StopFlag, ReceiveBuffer) live in the
// DeviceLink; LabIndex lives in the diagram set, the gamut corners and the
// triangle counter in its GamutTriangles.
struct MainWindowState {
  std::string lblLand = "eng";  // "eng" or "rus"
  std::string LblCOM = "0";     // splash port choice: "0" automatic, "1".."32"
  std::string LblCOMHint = "Auto";
  std::string lblVisual = "1";  // "1" spectrum and diagrams, "0" text mode
  std::string lblMode = "0";    // text-mode screen "0".."4"
  bool Labk = false;            // the photometric value is shown divided by 1000
  std::string LbTcc = "0";      // CCT of the last frame that had one
  std::string LbTcc1 = "0";     // CCT at the last CRI calculation
  std::string EditTime;         // "dd_mm_yy hh.nn.ss" of the last save request

  // The last measurement (TMeasurement), the XYZ-to-RGB matrix of the
  // selected model (RgbMatrix) and the spectral-locus table.
  measurement::FrameState Frame;
  // R1..R15 and Ra of the Special CRI chart, value × 10000.
  std::array<std::int64_t, 16> SpecialCriValues{};
  // Photometric value in foot-lamberts or foot-candles, for the report.
  float ConvertedPhotometricValue = 0;
};

}  // namespace chromalyst::shell
