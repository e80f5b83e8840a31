// R1..R15 against a second, plain implementation of CIE 13.3-1995 written in this file
// from the standard's equations: it reads the CIE tables from their CSV files, finds
// the CCT by a direct search for the nearest Planckian point (no Ohno table), and
// builds the references itself, so a fault in the product's tables, sample order,
// CCT or adaptation shows as a difference in some Ri. Spectra on the 5 nm points are
// rated at 5 nm as the standard is written; 1 nm spectra and the instrument's 61
// points (interpolated by Sprague's method) at 1 nm, the samples interpolated by
// Sprague's method too.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "colorimetry/Cri.h"
#include "colorimetry/PlainSprague.h"
#include "link/FrameCodec.h"
#include "quality/LightQuality.h"
#include "sim/FrameSynthesis.h"
#include "sim/SourceSpectra.h"

namespace {

using Table = std::map<int, std::vector<double>>;  // wavelength -> columns

Table ReadCsv(const std::string& stem) {
  std::ifstream in(std::string(CHROMALYST_CIE_DIR_PATH) + "/" + stem + ".csv");
  EXPECT_TRUE(in.good()) << stem;
  Table table;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::stringstream row(line);
    std::string cell;
    std::getline(row, cell, ',');
    const int nm = std::stoi(cell);
    std::vector<double>& values = table[nm];
    while (std::getline(row, cell, ',')) values.push_back(std::stod(cell));
  }
  return table;
}

struct Tables {
  Table cmf5 = ReadCsv("cie1931_2deg_cmf_5nm");
  Table cmf1 = ReadCsv("cie1931_2deg_cmf_1nm");
  Table tcs = ReadCsv("cie133_tcs01_15_5nm");
  Table daylight = ReadCsv("cie_daylight_S0_S1_S2_5nm");
};
const Tables& Cie() {
  static const Tables tables;
  return tables;
}

struct Xyz {
  double x = 0, y = 0, z = 0;
};
struct UvY {
  double u = 0, v = 0, y = 0;
};
UvY ToUv(const Xyz& c) {
  const double d = c.x + 15 * c.y + 3 * c.z;
  return {4 * c.x / d, 6 * c.y / d, c.y};
}

// A spectrum as values at 380, 385, ..., 780 nm (5 nm) or 380, 381, ..., 780 nm (1 nm).
struct Spd {
  int step = 5;
  std::vector<double> values;
  int Nm(std::size_t i) const { return 380 + step * static_cast<int>(i); }
};

double PlanckRelative(double nm, double t) {
  const double l = nm * 1e-9;
  return 1.0 / (std::pow(l, 5) * (std::exp(1.4388e-2 / (l * t)) - 1));
}

// CIE 1960 u,v of a Planckian radiator, 1 nm over 360-830 nm.
UvY PlanckUv(double t) {
  Xyz c;
  for (const auto& [nm, cmf] : Cie().cmf1) {
    const double p = PlanckRelative(nm, t);
    c.x += p * cmf[0];
    c.y += p * cmf[1];
    c.z += p * cmf[2];
  }
  return ToUv(c);
}

// CCT: the temperature of the nearest locus point, by golden-section search on ln T.
double Cct(const UvY& w) {
  const auto distance = [&](double lnT) {
    const UvY p = PlanckUv(std::exp(lnT));
    return std::hypot(p.u - w.u, p.v - w.v);
  };
  // Bracket on a coarse scan first (the distance has one minimum along the locus).
  double best = std::log(1000.0);
  for (double lnT = std::log(1000.0); lnT <= std::log(100000.0); lnT += 0.01) {
    if (distance(lnT) < distance(best)) best = lnT;
  }
  double a = best - 0.01, b = best + 0.01;
  const double g = (std::sqrt(5.0) - 1) / 2;
  while (b - a > 1e-9) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (distance(c) < distance(d))
      b = d;
    else
      a = c;
  }
  return std::exp((a + b) / 2);
}

// A 5 nm table's column at a whole nm: its row, or linear between rows (CIE 015 for the
// daylight components).
double Linear(const Table& t, int nm, std::size_t column) {
  const int below = nm - ((nm % 5) + 5) % 5;
  const double a = t.at(below)[column];
  if (below == nm) return a;
  return a + (t.at(below + 5)[column] - a) * (nm - below) / 5.0;
}

Spd Reference(double t, int step) {
  Spd s{step, std::vector<double>(step == 5 ? 81 : 401)};
  if (t < 5000) {
    for (std::size_t i = 0; i < s.values.size(); ++i) s.values[i] = PlanckRelative(s.Nm(i), t);
    return s;
  }
  // CIE 015:2004 §3.1: daylight chromaticity, M1 and M2 to three decimals.
  const double xd = t <= 7000
                        ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 99.11 / t + 0.244063
                        : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 247.48 / t + 0.237040;
  const double yd = -3 * xd * xd + 2.87 * xd - 0.275;
  const double m = 0.0241 + 0.2562 * xd - 0.7341 * yd;
  const double m1 = std::round((-1.3515 - 1.7703 * xd + 5.9114 * yd) / m * 1000) / 1000;
  const double m2 = std::round((0.0300 - 31.4424 * xd + 30.0717 * yd) / m * 1000) / 1000;
  for (std::size_t i = 0; i < s.values.size(); ++i) {
    const int nm = s.Nm(i);
    s.values[i] = Linear(Cie().daylight, nm, 0) + m1 * Linear(Cie().daylight, nm, 1) +
                  m2 * Linear(Cie().daylight, nm, 2);
  }
  return s;
}

// Reflectance of TCS k (1..15) at a whole nm: the table at 5 nm, Sprague between.
double Tcs(int nm, std::size_t k) {
  if (nm % 5 == 0) return Cie().tcs.at(nm)[k - 1];
  static const auto columns = [] {
    std::vector<std::vector<double>> c(15);
    for (const auto& [wavelength, row] : Cie().tcs)
      for (std::size_t j = 0; j < 15; ++j) c[j].push_back(row[j]);
    return c;
  }();
  return chromalyst::testing::PlainSprague(columns[k - 1], Cie().tcs.begin()->first, 5, nm);
}

// Tristimulus values of the source (sample 0) and of TCS01..15 under it, Y(source) = 100.
std::array<UvY, 16> Lit(const Spd& s) {
  std::array<Xyz, 16> c{};
  for (std::size_t i = 0; i < s.values.size(); ++i) {
    const int nm = s.Nm(i);
    const std::vector<double>& cmf = s.step == 5 ? Cie().cmf5.at(nm) : Cie().cmf1.at(nm);
    for (std::size_t k = 0; k < 16; ++k) {
      const double beta = k == 0 ? 1.0 : Tcs(nm, k);
      c[k].x += s.values[i] * beta * cmf[0];
      c[k].y += s.values[i] * beta * cmf[1];
      c[k].z += s.values[i] * beta * cmf[2];
    }
  }
  const double scale = 100 / c[0].y;
  std::array<UvY, 16> out;
  for (std::size_t k = 0; k < 16; ++k) {
    out[k] = ToUv({c[k].x * scale, c[k].y * scale, c[k].z * scale});
  }
  return out;
}

struct Indices {
  double cct = 0, dc = 0;
  std::array<double, 15> r{};
  double ra = 0;
};

// CIE 13.3-1995 §5.4 (von Kries in CIE 1960 u,v) and §5.5-5.7 (U*V*W*, Ri, Ra).
Indices Ri(const Spd& source) {
  const std::array<UvY, 16> k = Lit(source);
  Indices out;
  out.cct = Cct(k[0]);
  const std::array<UvY, 16> r = Lit(Reference(out.cct, source.step));
  out.dc = std::hypot(k[0].u - r[0].u, k[0].v - r[0].v);
  const auto c = [](const UvY& p) { return (4 - p.u - 10 * p.v) / p.v; };
  const auto d = [](const UvY& p) { return (1.708 * p.v + 0.404 - 1.481 * p.u) / p.v; };
  const auto w = [](double y) { return 25 * std::cbrt(y) - 17; };
  for (std::size_t i = 1; i <= 15; ++i) {
    const double ci = c(r[0]) / c(k[0]) * c(k[i]);
    const double di = d(r[0]) / d(k[0]) * d(k[i]);
    const double den = 16.518 + 1.481 * ci - di;
    const double uk = (10.872 + 0.404 * ci - 4 * di) / den;
    const double vk = 5.520 / den;
    const double wk = w(k[i].y), wr = w(r[i].y);
    const double du = 13 * wk * (uk - r[0].u) - 13 * wr * (r[i].u - r[0].u);
    const double dv = 13 * wk * (vk - r[0].v) - 13 * wr * (r[i].v - r[0].v);
    out.r[i - 1] = 100 - 4.6 * std::sqrt(du * du + dv * dv + (wk - wr) * (wk - wr));
    if (i <= 8) out.ra += out.r[i - 1] / 8;
  }
  return out;
}

Spd FromTable(const std::string& stem, std::size_t column) {
  const Table t = ReadCsv(stem);
  Spd s{5, std::vector<double>(81)};
  for (std::size_t i = 0; i < s.values.size(); ++i) s.values[i] = t.at(s.Nm(i))[column];
  return s;
}

Spd OnGrid(int step, double (*f)(double)) {
  Spd s{step, std::vector<double>(step == 5 ? 81 : 401)};
  for (std::size_t i = 0; i < s.values.size(); ++i) s.values[i] = f(s.Nm(i));
  return s;
}

double Gauss(double nm, double peak, double sigma) {
  return std::exp(-0.5 * std::pow((nm - peak) / sigma, 2));
}
// A white LED: a blue die at 452 nm and a broad yellow phosphor.
double Led(double nm) {
  return Gauss(nm, 452, 11) + 0.62 * Gauss(nm, 565, 52) + 0.22 * Gauss(nm, 625, 30);
}
// Narrow lines: a mercury discharge with a narrow red phosphor, and narrow-band LEDs.
double Discharge(double nm) {
  return 0.02 + 0.3 * Gauss(nm, 404.7, 0.4) + Gauss(nm, 435.8, 0.4) + 1.2 * Gauss(nm, 546.1, 0.4) +
         0.4 * Gauss(nm, 577.5, 0.5) + 1.3 * Gauss(nm, 611.5, 0.7) + 0.15 * Gauss(nm, 590, 25);
}
double NarrowLeds(double nm) {
  return Gauss(nm, 457, 5) + 1.05 * Gauss(nm, 522, 6) + 0.5 * Gauss(nm, 596, 4) +
         0.9 * Gauss(nm, 631, 5);
}

struct Lamp {
  std::string name;
  chromalyst::colorimetry::Spectrum spectrum;  // as the program is given it
  Spd spd;                                     // as the plain implementation sums it
};

Lamp OnItsGrid(const std::string& name, const Spd& spd) {
  chromalyst::colorimetry::Spectrum s;
  for (std::size_t i = 0; i < spd.values.size(); ++i) {
    s.wavelengths.push_back(spd.Nm(i));
    s.values.push_back(spd.values[i]);
  }
  return {name, s, spd};
}

// The instrument's frame of a source: its 61 points, interpolated to 1 nm by Sprague's
// method on their even grid for the plain implementation.
Lamp Frame(const std::string& source) {
  using namespace chromalyst;
  TMeasurement m;
  EXPECT_TRUE(DecodeFrameBody(EncodeFrameBody(sim::SynthesiseFrame(sim::SourceSpectrum(source),
                                                                   sim::Head::Illuminance, 500)),
                              true, m));
  const colorimetry::Spectrum s = quality::FrameSpectrum(m);
  const double step = (s.wavelengths.back() - s.wavelengths.front()) / 60;
  Spd spd{1, std::vector<double>(401)};
  for (std::size_t i = 0; i < spd.values.size(); ++i)
    spd.values[i] =
        chromalyst::testing::PlainSprague(s.values, s.wavelengths.front(), step, spd.Nm(i));
  return {"frame " + source, s, spd};
}

std::vector<Lamp> Lamps() {
  std::vector<Lamp> lamps{OnItsGrid("A", FromTable("cie_illuminant_A_5nm", 0)),
                          OnItsGrid("D65", FromTable("cie_illuminant_D65_5nm", 0))};
  for (std::size_t f = 0; f < 12; ++f) {
    lamps.push_back(
        OnItsGrid("F" + std::to_string(f + 1), FromTable("cie_illuminants_F1_F12_5nm", f)));
  }
  lamps.push_back(OnItsGrid("LED", OnGrid(5, Led)));
  lamps.push_back(OnItsGrid("LED 1 nm", OnGrid(1, Led)));
  lamps.push_back(OnItsGrid("discharge 1 nm", OnGrid(1, Discharge)));
  lamps.push_back(OnItsGrid("narrow LEDs 1 nm", OnGrid(1, NarrowLeds)));
  for (const char* source : {"A", "D65", "F2", "F11", "led-warm", "led-rgb"})
    lamps.push_back(Frame(source));
  return lamps;
}

TEST(CriReferenceTest, EveryIndexAgreesWithThePlainImplementation) {
  using namespace chromalyst::colorimetry;
  for (const Lamp& lamp : Lamps()) {
    SCOPED_TRACE(lamp.name);
    const CriResult ours = ColourRendering(lamp.spectrum);
    const Indices expected = Ri(lamp.spd);
    ASSERT_TRUE(ours.valid);
    EXPECT_NEAR(ours.cct, expected.cct, 0.5);
    EXPECT_NEAR(ours.dc, expected.dc, 1e-5);
    EXPECT_EQ(ours.dcOk, expected.dc <= 5.4e-3);
    for (std::size_t i = 0; i < 15; ++i) {
      EXPECT_NEAR(ours.r[i], expected.r[i], 0.01) << "R" << i + 1;
    }
    EXPECT_NEAR(ours.ra, expected.ra, 0.01);
    std::printf("%-18s CCT %8.1f (%+.3f)  Ra %7.3f/%7.3f  max|dRi| %.5f\n", lamp.name.c_str(),
                ours.cct, ours.cct - expected.cct, ours.ra, expected.ra, [&] {
                  double m = 0;
                  for (std::size_t i = 0; i < 15; ++i)
                    m = std::max(m, std::abs(ours.r[i] - expected.r[i]));
                  return m;
                }());
  }
}

}  // namespace

namespace {

// A published worked example of CIE 13.3 on the tabulated F2 (5 nm data): Ra 64.1515.
TEST(CriReferenceTest, PublishedWorkedExampleForF2) {
  using namespace chromalyst::colorimetry;
  EXPECT_NEAR(ColourRendering(IlluminantF(2)).ra, 64.1515, 0.01);
}

}  // namespace
