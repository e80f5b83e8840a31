// Which spectra are rated, and how each reaches the grid it is summed on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "colorimetry/PlainSprague.h"
#include "colorimetry/SpectralSampling.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

Spectrum Points(std::vector<double> nm, double value = 1) {
  return {nm, std::vector<double>(nm.size(), value)};
}

Spectrum OnGrid(double from, double to, double step, const std::function<double(double)>& f) {
  Spectrum s;
  const auto n = static_cast<int>(std::lround((to - from) / step));
  for (int i = 0; i <= n; ++i) {
    s.wavelengths.push_back(from + step * i);
    s.values.push_back(f(from + step * i));
  }
  return s;
}

double At1nm(const RatingSpectrum& r, int nm) {
  return r.at1nm.at(static_cast<std::size_t>(nm - 380));
}

TEST(RatingRule, RefusesWhatCannotBeRatedAndSaysWhy) {
  struct Case {
    const char* name;
    Spectrum s;
    const char* reason;  // the start of the refusal; empty: rated
  };
  const Case cases[] = {
      {"two points", Points({500, 600}),
       "The spectrum has 2 points; rating a light needs at least 3."},
      {"one point", Points({550}), "The spectrum has 1 point;"},
      {"a range inside 400-700", OnGrid(420, 780, 5, [](double) { return 1.0; }),
       "The spectrum covers 420 to 780 nm; rating a light needs all of 400 to 700 nm"},
      {"a range that stops short", OnGrid(380, 695, 5, [](double) { return 1.0; }),
       "The spectrum covers 380 to 695 nm;"},
      {"three points, wide steps", Points({400, 550, 700}),
       "The spectrum steps 150 nm from 400 to 550 nm; rating a light needs steps of 20 nm or "
       "less within 400 to 700 nm."},
      {"one 21 nm step inside",
       Points(
           {380, 400, 420, 441, 460, 480, 500, 520, 540, 560, 580, 600, 620, 640, 660, 680, 700}),
       "The spectrum steps 21 nm from 420 to 441 nm"},
      {"a 25 nm step across 400 nm",
       Points(
           {390, 415, 430, 450, 470, 490, 510, 530, 550, 570, 590, 610, 630, 650, 670, 690, 710}),
       "The spectrum steps 25 nm from 390 to 415 nm"},
      {"descending", Points({700, 600, 500}), "The wavelengths of the spectrum do not ascend."},
      {"not a number", Spectrum{{400, 500, 700}, {1, NAN, 1}}, "The spectrum holds a value"},
      {"mismatched", Spectrum{{400, 500, 700}, {1, 1}}, "The spectrum has 3 wavelengths but 2"},
      // Rated: 20 nm steps through 400-700 nm, wide steps only outside it, the range just
      // 400-700 nm (its ends held beyond).
      {"20 nm steps", OnGrid(400, 700, 20, [](double) { return 1.0; }), ""},
      {"wide steps outside 400-700",
       Points({300, 400, 420, 440, 460, 480, 500, 520, 540, 560, 580, 600, 620, 640, 660, 680, 700,
               800}),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string refusal = RatingRefusal(c.s);
    EXPECT_EQ(refusal.substr(0, std::string(c.reason).size()), c.reason) << refusal;
    if (*c.reason == '\0') {
      EXPECT_NO_THROW(PrepareForRating(c.s));
    } else {
      EXPECT_THROW(PrepareForRating(c.s), Error);
    }
  }
}

TEST(Sprague, ThePublishedWorkedExampleAndPolynomials) {
  // A published worked example of the method: seven values at 0..6, the interpolated
  // values printed to 7 decimals (and cut there).
  const std::vector<double> y{5.9200, 9.3700, 10.8135, 4.5100, 69.5900, 27.8007, 86.0500};
  EXPECT_NEAR(SpragueAt(y, 0, 1, 0.25), 6.7295161, 1e-7);
  EXPECT_NEAR(SpragueAt(y, 0, 1, 0.50), 7.2185025, 1e-7);
  EXPECT_NEAR(SpragueAt(y, 0, 1, 0.75), 7.8140625, 1e-7);
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(SpragueAt(y, 0, 1, i), y[static_cast<std::size_t>(i)], 1e-12);
  // The reference tests' own copy of the method gives the same.
  for (double x : {0.25, 0.5, 0.75, 3.4, 5.9})
    EXPECT_NEAR(chromalyst::testing::PlainSprague(y, 0, 1, x), SpragueAt(y, 0, 1, x), 1e-12);

  // Away from the ends it reproduces a polynomial of degree 4 exactly; near the ends the
  // CIE's end points reproduce a straight line.
  const auto quartic = [](double x) {
    return 2 + x - 0.3 * x * x + 0.02 * x * x * x - 1e-3 * x * x * x * x;
  };
  std::vector<double> q, line;
  for (int i = 0; i <= 10; ++i) {
    q.push_back(quartic(400 + 10.0 * i));
    line.push_back(3 - 0.01 * (400 + 10.0 * i));
  }
  for (double nm = 420; nm <= 480; nm += 1.7)
    EXPECT_NEAR(SpragueAt(q, 400, 10, nm), quartic(nm), 1e-6) << nm;
  for (double nm = 400; nm <= 500; nm += 1.3)
    EXPECT_NEAR(SpragueAt(line, 400, 10, nm), 3 - 0.01 * nm, 1e-12);
}

TEST(PrepareForRating, EachGridItsOwnWay) {
  // On the 5 nm points: the measured values for the 5 nm sums, Sprague's for 1 nm.
  const Spectrum five = OnGrid(360, 830, 5, [](double nm) { return std::sin(nm / 37); });
  const RatingSpectrum f = PrepareForRating(five);
  ASSERT_TRUE(f.OnFiveNanometrePoints());
  EXPECT_EQ(f.SummationStepNm(), 5);
  EXPECT_EQ(f.at5nm.at(2), std::sin(390 / 37.0));
  EXPECT_EQ(f.resampling, Resampling::Sprague);
  EXPECT_NEAR(At1nm(f, 452), std::sin(452 / 37.0), 2e-5);

  // At 1 nm: the values themselves, summed at 1 nm; held beyond a short range.
  const Spectrum one = OnGrid(400, 700, 1, [](double nm) { return nm / 100; });
  const RatingSpectrum o = PrepareForRating(one);
  EXPECT_FALSE(o.OnFiveNanometrePoints());
  EXPECT_EQ(o.SummationStepNm(), 1);
  EXPECT_EQ(o.resampling, Resampling::Binned);
  EXPECT_EQ(At1nm(o, 550), 5.5);
  EXPECT_EQ(At1nm(o, 380), 4.0);
  EXPECT_EQ(At1nm(o, 700), 7.0);
  EXPECT_EQ(At1nm(o, 780), 7.0);

  // Finer than 1 nm: a line at 500.5 nm, 0.5 nm wide in 0.5 nm steps, splits its power
  // (value × width) between 500 and 501 nm; nothing is lost between the 1 nm points.
  const Spectrum fine = OnGrid(380, 780, 0.5, [](double nm) { return nm == 500.5 ? 1.0 : 0.0; });
  const RatingSpectrum b = PrepareForRating(fine);
  EXPECT_EQ(b.resampling, Resampling::Binned);
  EXPECT_DOUBLE_EQ(At1nm(b, 500), 0.25);
  EXPECT_DOUBLE_EQ(At1nm(b, 501), 0.25);
  EXPECT_EQ(At1nm(b, 499), 0);
  EXPECT_EQ(b.widestStepNm, 0.5);

  // The instrument's 61 points, rounded to 0.1 nm: an even grid, by Sprague; 10 nm too.
  Spectrum frame;
  for (int i = 0; i <= 60; ++i) {
    const double nm = std::round(3800.0 + 4000.0 * i / 60) / 10;
    frame.wavelengths.push_back(nm);
    frame.values.push_back(1 + nm / 1000);
  }
  const RatingSpectrum fr = PrepareForRating(frame);
  EXPECT_EQ(fr.resampling, Resampling::Sprague);
  EXPECT_NEAR(fr.widestStepNm, 6.7, 1e-9);
  EXPECT_NEAR(At1nm(fr, 555), 1.555, 1e-4);
  EXPECT_EQ(PrepareForRating(OnGrid(380, 780, 10, [](double) { return 1.0; })).resampling,
            Resampling::Sprague);

  // An uneven grid: a spline through every measured point.
  Spectrum uneven = OnGrid(380, 780, 4, [](double nm) { return std::cos(nm / 50); });
  uneven.wavelengths[20] += 1;  // 461 nm
  uneven.values[20] = std::cos(461 / 50.0);
  const RatingSpectrum u = PrepareForRating(uneven);
  EXPECT_EQ(u.resampling, Resampling::Spline);
  EXPECT_NEAR(At1nm(u, 461), std::cos(461 / 50.0), 1e-12);
  EXPECT_NEAR(At1nm(u, 600), std::cos(600 / 50.0), 1e-4);
}

}  // namespace
}  // namespace chromalyst::colorimetry
