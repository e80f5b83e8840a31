#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colorimetry/Colorimetry.h"
#include "measurement/LocusTable.h"
#include "store/Measurement.h"

namespace chromalyst::store {

// The instrument every frame comes from.
inline constexpr const char* kInstrumentName = "Orvex-KQ";

// A frame as it came from the instrument, and the circumstances of taking it.
struct CapturedFrame {
  std::vector<std::uint8_t> bytes;  // "TAAF" and the 275-byte body, as received
  std::int64_t takenAtMs = 0;       // UTC, milliseconds since 1970
  std::string sample;
  std::string note;
  std::string port;  // the serial device
};

// Turns captured frames and loaded spectra into measurements with every
// quantity the library keeps. Keeps the spectral-locus table of the
// dominant-wavelength search from one to the next.
class Deriver {
 public:
  Deriver();

  // Decodes the body as the program does in the diagram view; the CCT is the
  // instrument's, the operator the login name. Throws chromalyst::Error when the bytes are no whole
  // frame with a good checksum.
  Measurement FromFrame(const CapturedFrame& frame);

  // A spectrum without a frame: X, Y, Z relative (Y = 100), its
  // chromaticity, CCT and Duv worked out from the spectrum (CIE 1931 2°,
  // 380-780 nm at 5 nm). `illuminanceLx` (NaN when unknown) gives the
  // melanopic EDI. The caller fills in the photometric value, the texts and
  // the time.
  Measurement FromSpectrum(const colorimetry::Spectrum& spectrum, double illuminanceLx);

 private:
  void DeriveFromChromaticity(Measurement& m);
  static void DeriveFromSpectrum(Measurement& m, const colorimetry::Spectrum& spectrum,
                                 double illuminanceLx);

  measurement::LocusGrid locus_;
  std::string operator_;
};

// The spectrum a frame carries ("TAAF" and the body), decoded as the
// program decodes it; false when the bytes are no whole frame.
bool SpectrumOfFrame(const std::vector<std::uint8_t>& frame, std::vector<float>& wavelengths,
                     std::vector<float>& values);

// The login name of the user running the program; empty when it has none.
std::string LoginName();

}  // namespace chromalyst::store
