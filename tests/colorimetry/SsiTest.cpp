// The Academy Spectral Similarity Index against its published worked value.
#include <gtest/gtest.h>

#include <cmath>

#include "colorimetry/Colorimetry.h"
#include "colorimetry/Ssi.h"

namespace chromalyst::colorimetry {
namespace {

TEST(Ssi, PublishedValuesAndTheTrivialCases) {
  // The Academy's worked example: CIE illuminant C against D65 scores 94.
  const std::optional<double> cd65 = SpectralSimilarityIndex(IlluminantC(), IlluminantD65());
  ASSERT_TRUE(cd65.has_value());
  EXPECT_EQ(std::lround(*cd65), 94) << *cd65;

  // A spectrum against itself, or against itself at another scale, is 100.
  for (const Spectrum& s : {IlluminantA(), IlluminantF(2), IlluminantC()}) {
    Spectrum scaled = s;
    for (double& v : scaled.values) v *= 7.5;
    EXPECT_DOUBLE_EQ(*SpectralSimilarityIndex(s, s), 100.0);
    EXPECT_NEAR(*SpectralSimilarityIndex(scaled, s), 100.0, 1e-9);
  }
}

TEST(Ssi, ValuesOutsideTheSpectrumCountAsZero) {
  // Flat from 380 nm against flat from 375 nm: only the first band differs,
  // by the 375-379 nm values missing (4.5 of its 10 weighted nanometres).
  const Spectrum from380{{380, 700}, {1, 1}};
  const Spectrum from375{{375, 700}, {1, 1}};
  const SsiBands test = *SsiBandsOf(from380);
  const SsiBands reference = *SsiBandsOf(from375);
  EXPECT_DOUBLE_EQ(test[0] / test[1], 5.5 / 10);
  EXPECT_DOUBLE_EQ(reference[0] / reference[1], 1.0);
  EXPECT_LT(SpectralSimilarityIndex(test, reference), 100.0);
  // Nothing inside 375-675 nm: no index.
  EXPECT_FALSE(SpectralSimilarityIndex(Spectrum{{700, 800}, {1, 1}}, from380).has_value());
}

}  // namespace
}  // namespace chromalyst::colorimetry
