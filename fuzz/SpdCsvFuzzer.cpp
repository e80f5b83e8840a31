// The spectrum files of `--spd` (CSV, IES TM-27 XML, handheld exports): the
// reader, the TM-27 writer read back, and for what it accepts, the colour
// and the frame made from it. Refusals are Error exceptions; anything else (a
// crash, a sanitizer report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Error.h"
#include "sim/FrameSynthesis.h"
#include "spectra/SpectrumFile.h"

using namespace chromalyst;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  spectra::LoadedSpectrum loaded;
  try {
    loaded = spectra::ParseSpectrumText(text, "fuzz.spd");
  } catch (const Error&) {
    return 0;
  }
  // What we write, we read back to the same points; a refusal here is a finding.
  const spectra::SpectralDocument again =
      spectra::ParseTm27(spectra::WriteTm27(loaded.document), "again.spdx");
  if (again.spectrum.wavelengths != loaded.document.spectrum.wavelengths ||
      again.spectrum.values != loaded.document.spectrum.values) {
    std::abort();
  }
  try {
    (void)sim::SynthesiseFrame(loaded.document.spectrum, sim::Head::Illuminance, 1000.0);
  } catch (const Error&) {
  }
  return 0;
}
