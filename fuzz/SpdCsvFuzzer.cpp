// The spectrum files of the virtual instrument (`orvex-sim --spd`): the
// reader, and for what it accepts, the colour and the frame made from it.
// Refusals are Error exceptions; anything else (a crash, a sanitizer report,
// another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Error.h"
#include "sim/FrameSynthesis.h"
#include "sim/SourceSpectra.h"

using namespace chromalyst;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const colorimetry::Spectrum spectrum = sim::ParseSpdCsv(text, "fuzz.csv");
    (void)sim::SynthesiseFrame(spectrum, sim::Head::Illuminance, 1000.0);
  } catch (const Error&) {
  }
  return 0;
}
