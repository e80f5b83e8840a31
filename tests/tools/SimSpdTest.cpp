// Spectra from a file (`orvex-sim --spd`): coarse grids are resampled to the
// observer's 1 nm grid before summing, and what cannot be summed is refused.
#include <string>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "sim/FrameSynthesis.h"
#include "spectra/SpectrumFile.h"

namespace chromalyst::sim {
namespace {

TEST(SimSpd, CoarseSpectraAreResampledToOneNanometreBeforeSumming) {
  const struct {
    const char* name;
    const char* csv;
    double x, y, tolerance;
  } cases[] = {
      // Equal energy is illuminant E, x = y = 1/3, whatever the sampling.
      {"equal energy at 380/580/780 nm", "nm,value\n380,1\n580,1\n780,1\n", 1.0 / 3, 1.0 / 3,
       0.0005},
      // D65 (CIE table values) every 50 nm: near D65's 0.3127, 0.3290.
      {"D65 every 50 nm",
       "300,0.0341\n350,44.9117\n400,82.7549\n450,117.008\n500,109.354\n550,104.046\n"
       "600,90.0062\n650,80.0268\n700,71.6091\n750,63.5927\n800,59.4519\n",
       0.3127, 0.3290, 0.004},
  };
  for (const auto& c : cases) {
    const SourceColour colour =
        MeasureColour(spectra::ParseSpectrumText(c.csv, c.name).document.spectrum);
    EXPECT_NEAR(colour.xy.x, c.x, c.tolerance) << c.name;
    EXPECT_NEAR(colour.xy.y, c.y, c.tolerance) << c.name;
  }
}

TEST(SimSpd, ValuesTooLargeToSumAreRefused) {
  // Files refuse such values (spectra/); a spectrum made in code meets this check.
  const colorimetry::Spectrum huge{{500, 510, 520}, {1e308, 1e308, 1e308}};
  try {
    SynthesiseFrame(huge, Head::Luminance, 100);
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace chromalyst::sim
