// The light-quality set of a spectrum as the window shows it: the frame's
// spectrum, the table rows, the validity notes and the vector graphic scene.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "AlphaOpicByHand.h"
#include "platform/Error.h"
#include "quality/LightQuality.h"
#include "quality/QualityView.h"
#include "quality/VectorGraphic.h"

namespace chromalyst::quality {
namespace {

using colorimetry::Spectrum;

const format::FormatSettings kDot{'.'};
const format::FormatSettings kComma{','};

Spectrum Band(double fromNm, double toNm, double step = 5) {
  Spectrum s;
  for (double nm = fromNm; nm <= toNm + 1e-9; nm += step) {
    s.wavelengths.push_back(nm);
    s.values.push_back(colorimetry::IlluminantD65().At(nm));
  }
  return s;
}

bool HasNote(const LightQualityView& v, const std::string& start) {
  for (const std::string& n : v.notes)
    if (n.rfind(start, 0) == 0) return true;
  return false;
}

TEST(FrameSpectrum, SortsByWavelengthAndKeepsTheLastOfEqualOnes) {
  TMeasurement m;
  for (int i = 0; i < SpectrumPointCount; ++i) {
    m.SpectrumWavelength[i] = static_cast<float>(780 - 5 * i);  // descending in the frame
    m.SpectrumValue[i] = static_cast<float>(i);
  }
  m.SpectrumWavelength[1] = 780;  // a repeat of point 0's wavelength
  const Spectrum s = FrameSpectrum(m);
  ASSERT_EQ(s.size(), 60u);
  EXPECT_EQ(s.wavelengths.front(), 480);
  EXPECT_EQ(s.wavelengths.back(), 780);
  EXPECT_EQ(s.values.back(), 1);  // point 1 came after point 0
  EXPECT_TRUE(std::is_sorted(s.wavelengths.begin(), s.wavelengths.end()));
}

TEST(FrameSpectrum, IlluminanceOnlyFromTheIlluminanceHead) {
  TMeasurement m;
  m.PhotometricValue = 250;
  for (const auto& [kind, lux] : {std::pair{0, NAN}, std::pair{1, 250.0f}, std::pair{57, NAN}}) {
    m.Kind = static_cast<std::uint8_t>(kind);
    const double got = FrameIlluminance(m);
    if (std::isnan(lux)) {
      EXPECT_TRUE(std::isnan(got)) << kind;
    } else {
      EXPECT_EQ(got, lux);
    }
  }
}

TEST(LightQuality, RejectsSpectraItCannotUse) {
  EXPECT_THROW(EvaluateLightQuality(Spectrum{}), Error);
  EXPECT_THROW(EvaluateLightQuality(Spectrum{{500, 400}, {1, 1}}), Error);
  EXPECT_THROW(EvaluateLightQuality(Spectrum{{400, 500}, {1}}), Error);
  EXPECT_THROW(EvaluateLightQuality(Spectrum{{500, 600}, {1, 1}}), Error);  // two points
  EXPECT_THROW(EvaluateLightQuality(Band(380, 780, 25)), Error);            // 25 nm steps
}

std::string Row(const LightQualityView& v, QualityRowIndex row) {
  return v.rows.at(static_cast<std::size_t>(row)).value;
}

TEST(QualityView, RowsOfAValidSourceInEnglish) {
  const LightQuality q = EvaluateLightQuality(colorimetry::IlluminantF(2), 500.0);
  const LightQualityView v = MakeLightQualityView(q, language::Language::English, kDot);
  ASSERT_EQ(v.rows.size(), static_cast<std::size_t>(kQualityRowCount));
  const char* labels[] = {"CCT from the spectrum, K",
                          "CCT of the instrument, K",
                          "Duv",
                          "Ra",
                          "R9",
                          "Rf (CIE 2017, TM-30)",
                          "Rg (TM-30)",
                          "Melanopic EDI, lx",
                          "Melanopic DER"};
  // F2: CCT 4224 K, Duv +0.0018, Rf 70.1, Rg 86.4; Ra and R9 as CIE 13.3 gives them; no
  // instrument behind a spectrum.
  const std::string ra = format::FormatFixed(q.cri.ra, 6, 1, kDot);
  const std::string r9 = format::FormatFixed(q.cri.r[8], 6, 1, kDot);
  const char* values[] = {"4224", "\u2014", "0.0018", ra.c_str(), r9.c_str(),
                          "70.1", "86.4",   nullptr,  nullptr};
  for (int i = 0; i < kQualityRowCount; ++i) {
    EXPECT_EQ(v.rows[i].label, labels[i]);
    if (values[i] != nullptr) {
      EXPECT_EQ(v.rows[i].value, values[i]) << labels[i];
    }
  }
  const double der = std::stod(Row(v, QualityRowIndex::MelanopicDer));
  EXPECT_NEAR(std::stod(Row(v, QualityRowIndex::MelanopicEdi)), 500 * der, 0.5 + 500 * 0.0005);
  EXPECT_EQ(v.notes, std::vector<std::string>{"All values valid"});
  EXPECT_EQ(v.caption.front(), "Rf 70.1");
}

TEST(QualityView, AFrameShowsBothCctsByTheirOrigin) {
  TMeasurement m;
  m.Kind = 1;
  m.PhotometricValue = 300;
  m.Cct = 4100;  // what the instrument says
  for (int i = 0; i < SpectrumPointCount; ++i) {
    m.SpectrumWavelength[i] = static_cast<float>(380 + 400.0 * i / 60);
    m.SpectrumValue[i] =
        static_cast<float>(colorimetry::IlluminantA().At(m.SpectrumWavelength[i]) / 250);
  }
  const LightQualityView v =
      MakeLightQualityView(EvaluateFrameQuality(m), language::Language::English, kDot);
  EXPECT_EQ(Row(v, QualityRowIndex::InstrumentCct), "4100");
  EXPECT_NEAR(std::stod(Row(v, QualityRowIndex::Cct)), 2856, 2);  // the spectrum's own
  // The instrument's 6.7 nm grid is coarser than the standards ask.
  EXPECT_TRUE(HasNote(v, "Spectrum measured in steps of up to 6.7 nm")) << v.notes.front();
}

TEST(QualityView, MelanopicRowsShowTheMelanopicRatio) {
  // Planckian light at 2856 K: its melanopic and rhodopic ratios differ by 0.08.
  std::vector<double> at1nm;
  for (int nm = 380; nm <= 780; ++nm) {
    const double m = nm * 1e-9;
    at1nm.push_back(1 / (std::pow(m, 5) * std::expm1(1.4388e-2 / (m * 2856))));
  }
  const double mel = testing::DerByHand(at1nm, "melanopic", testing::kMelanopicD65);
  Spectrum s{colorimetry::WavelengthGrid(380, 780, 1), at1nm};
  const LightQualityView v =
      MakeLightQualityView(EvaluateLightQuality(s, 200), language::Language::English, kDot);
  EXPECT_NEAR(std::stod(Row(v, QualityRowIndex::MelanopicDer)), mel, 0.0006);
  EXPECT_NEAR(std::stod(Row(v, QualityRowIndex::MelanopicEdi)), 200 * mel, 0.06);
}

TEST(QualityView, RussianTextsUseTheLocaleSeparator) {
  const LightQuality q = EvaluateLightQuality(colorimetry::IlluminantF(2));
  const LightQualityView v = MakeLightQualityView(q, language::Language::Russian, kComma);
  EXPECT_EQ(v.rows[0].label, "КЦТ по спектру, К");
  EXPECT_EQ(Row(v, QualityRowIndex::Duv), "0,0018");
  EXPECT_EQ(Row(v, QualityRowIndex::MelanopicEdi), "\u2014");  // no illuminance
  EXPECT_TRUE(HasNote(v, "Для EDI нужна"));
}

Spectrum Planckian(double kelvin) {
  return colorimetry::Planck(kelvin, 380, 780, 1);
}

TEST(QualityView, EveryResultOutsideItsMethodCarriesANote) {
  // No light: no CCT, no value at all.
  Spectrum zero = Band(380, 780);
  for (double& v : zero.values) v = 0;
  const LightQualityView none =
      MakeLightQualityView(EvaluateLightQuality(zero, 10.0), language::Language::English, kDot);
  for (const QualityRow& row : none.rows) EXPECT_EQ(row.value, "\u2014") << row.label;
  EXPECT_TRUE(HasNote(none, "CCT undefined: no light"));

  // Daylight with a strong green band lies above the Planckian locus, within 0.05.
  Spectrum green = Band(380, 780);
  for (std::size_t i = 0; i < green.size(); ++i)
    green.values[i] += 150 * std::exp(-std::pow((green.wavelengths[i] - 540) / 15.0, 2));
  const LightQuality offQuality = EvaluateLightQuality(green, 10.0);
  EXPECT_GT(offQuality.cri.dc, 0.0054);
  const LightQualityView off = MakeLightQualityView(offQuality, language::Language::English, kDot);
  EXPECT_TRUE(HasNote(off, "DC = 0.")) << off.notes.front();

  struct Case {
    const char* name;
    Spectrum s;
    const char* note;
    QualityRowIndex emptyRow;
  };
  Spectrum laser = Band(380, 780, 1);
  for (std::size_t i = 0; i < laser.size(); ++i)
    laser.values[i] = std::exp(-std::pow((laser.wavelengths[i] - 530) / 3, 2));
  const Case cases[] = {
      {"a 530 nm green", laser, "CCT undefined: the light lies 0.1", QualityRowIndex::Ra},
      {"800 K", Planckian(800), "CCT undefined: the nearest Planckian temperature lies outside",
       QualityRowIndex::Cct},
      {"1000 K", Planckian(1000), "Rg undefined: a hue bin holds no colour sample",
       QualityRowIndex::Rg},
      {"30000 K", Planckian(30000), "CCT above 25000 K: the daylight reference is extrapolated",
       QualityRowIndex::InstrumentCct},
      {"10 nm steps", Band(380, 780, 10), "Spectrum measured in steps of up to 10 nm",
       QualityRowIndex::InstrumentCct},
      {"too short", Band(400, 700), "Spectrum too short (400 to 700 nm)",
       QualityRowIndex::InstrumentCct},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LightQualityView v =
        MakeLightQualityView(EvaluateLightQuality(c.s, 10.0), language::Language::English, kDot);
    EXPECT_TRUE(HasNote(v, c.note)) << v.notes.front();
    EXPECT_EQ(Row(v, c.emptyRow), "\u2014");
  }
  const LightQualityView nearlyFull = MakeLightQualityView(
      EvaluateLightQuality(Band(385, 775), 10.0), language::Language::English, kDot);
  EXPECT_FALSE(HasNote(nearlyFull, "Spectrum too short"));
  EXPECT_FALSE(HasNote(nearlyFull, "Spectrum measured in steps"));
}

// The chroma shift of a hue bin is a fraction of the reference chroma, in
// the window as in the command line's rcs_hj: one unit, said in the text.
TEST(QualityView, HueBinTextsGiveTheChromaShiftAsAFraction) {
  const LightQuality q = EvaluateLightQuality(colorimetry::IlluminantF(2));
  ASSERT_TRUE(q.tm30.valid);
  const LightQualityView english = MakeLightQualityView(q, language::Language::English, kDot);
  ASSERT_EQ(english.hueBins.size(), 16u);
  for (std::size_t j = 0; j < 16; ++j) {
    SCOPED_TRACE(j + 1);
    const std::string& text = english.hueBins[j];
    EXPECT_EQ(text.rfind("Hue bin " + std::to_string(j + 1) + ": ", 0), 0u) << text;
    EXPECT_NE(text.find("(a fraction of the reference chroma)"), std::string::npos) << text;
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
    const std::size_t at = text.find("Rcs,h ");
    ASSERT_NE(at, std::string::npos);
    const double shown = std::strtod(text.c_str() + at + 6, nullptr);
    EXPECT_NEAR(shown, q.tm30.rcsHj[j], 0.005);
    EXPECT_LT(std::fabs(shown), 1.0);  // F2 shifts no bin by a whole reference chroma
  }
  const LightQualityView russian = MakeLightQualityView(q, language::Language::Russian, kComma);
  EXPECT_EQ(russian.hueBins[0].rfind("Тоновый интервал 1: ", 0), 0u);
  EXPECT_NE(russian.hueBins[0].find("доля насыщенности эталона"), std::string::npos);
  EXPECT_TRUE(
      MakeLightQualityView(LightQuality{}, language::Language::English, kDot).hueBins.empty());
}

TEST(VectorGraphic, SceneHasSectorsCircleArrowsAndCaption) {
  const LightQuality q = EvaluateLightQuality(colorimetry::IlluminantF(2));
  const Scene scene = LayOutVectorGraphic(q.tm30, {"Rf 70.1", "a<b&c"}, 400);
  EXPECT_EQ(scene.width, 400);
  // 16 sectors, the circle, the polygon, 16 shafts and 16 heads.
  EXPECT_EQ(scene.shapes.size(), 16u + 1 + 1 + 16 + 16);
  // The polygon's points are the TM-30 test points: centre 200, unit 400/3 px.
  const auto& polygon = scene.shapes[17].points;
  ASSERT_EQ(polygon.size(), 16u);
  EXPECT_NEAR(polygon[0].x, 200 + 400 / 3.0 * q.tm30.vectorTest[0].x, 1e-9);
  EXPECT_NEAR(polygon[0].y, 200 - 400 / 3.0 * q.tm30.vectorTest[0].y, 1e-9);

  const std::string svg = SceneSvg(scene);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("a&lt;b&amp;c"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);

  const Scene empty = LayOutVectorGraphic(colorimetry::Tm30Result{}, {}, 300);
  EXPECT_EQ(empty.shapes.size(), 16u + 1);  // sectors and the circle only
}

// A source that pushes the chroma of a bin far out (a gamut well past the
// reference) is drawn smaller, all of it on the canvas, the reference circle
// still a circle about the centre.
TEST(VectorGraphic, ALargeGamutIsScaledToFitTheCanvas) {
  colorimetry::Tm30Result wide;
  wide.valid = true;
  for (int j = 0; j < colorimetry::kHueBinCount; ++j) {
    const double angle = (j + 0.5) * 2 * std::numbers::pi / colorimetry::kHueBinCount;
    const double reach = j == 2 ? 2.4 : 1.3;  // bin 3 at 2.4 times the reference chroma
    wide.vectorReference[static_cast<std::size_t>(j)] = {std::cos(angle), std::sin(angle)};
    wide.vectorTest[static_cast<std::size_t>(j)] = {reach * std::cos(angle),
                                                    reach * std::sin(angle)};
  }
  const int size = 400;
  const Scene scene = LayOutVectorGraphic(wide, {}, size);
  for (const SceneShape& shape : scene.shapes) {
    for (const colorimetry::PlanePoint& p : shape.points) {
      EXPECT_TRUE(p.x >= 0 && p.x <= size && p.y >= 0 && p.y <= size) << p.x << ", " << p.y;
    }
  }
  for (const SceneText& text : scene.texts) {
    EXPECT_TRUE(text.at.x >= 0 && text.at.x <= size && text.at.y >= 0 && text.at.y <= size);
  }
  const auto& circle = scene.shapes[16].points;
  ASSERT_EQ(circle.size(), 128u);
  const double radius = std::hypot(circle[0].x - size / 2.0, circle[0].y - size / 2.0);
  EXPECT_GT(radius, size / 8.0);
  for (const colorimetry::PlanePoint& p : circle) {
    EXPECT_NEAR(std::hypot(p.x - size / 2.0, p.y - size / 2.0), radius, 1e-9);
  }
  // The far point of bin 3 lies 2.4 circle radii from the centre.
  const colorimetry::PlanePoint far = scene.shapes[17].points[2];
  EXPECT_NEAR(std::hypot(far.x - size / 2.0, far.y - size / 2.0), 2.4 * radius, 1e-9);
}

TEST(VectorGraphic, BinColoursFollowTheHueCircle) {
  const auto& c = HueBinColours();
  // Bin 1 (0-22.5°, reds) is reddest, bin 5 (yellows) has more green than blue,
  // bin 12 (blues) more blue than red.
  EXPECT_GT(c[0].r, c[0].g);
  EXPECT_GT(c[0].r, c[0].b);
  EXPECT_GT(c[4].g, c[4].b);
  EXPECT_GT(c[11].b, c[11].r);
}

}  // namespace
}  // namespace chromalyst::quality
