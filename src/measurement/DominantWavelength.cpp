/*
 * Finds the dominant or complementary wavelength and excitation purity of a record's x, y against
 * the spectral locus table. ComputeDominantWavelength drives one DominantSearch. WriteDistances
 * fills the grid's distance column and distance_, IsComplementary picks the kind, RangeFor picks
 * rows by the side of W the point lies on, and Run takes the nearest row into Wavelength and
 * Purity. WriteDistances must come first, since Run only reads distance_.
 */
#include "measurement/DominantWavelength.h"

#include <cmath>

#include "platform/format/NumberParse.h"

namespace chromalyst::measurement {
namespace {

constexpr double W = WhiteCoordinate;
constexpr double kVioletX = 0.17722;  // where the line of purples meets y = 0
constexpr int kMiddleRow = 37;        // 560 nm
constexpr int kLastSearchRow = 65;    // 780 nm
constexpr std::int64_t kComplementary = format::FixedPointScale;

std::int64_t RoundEven(double v) {
  return static_cast<std::int64_t>(std::nearbyint(v));
}

struct Search {
  int first;
  int last;
  int start;
};

class DominantSearch {
 public:
  DominantSearch(TMeasurement& m, LocusGrid& grid, const format::FormatSettings& settings,
                 DominantView& view)
      : m_(m),
        grid_(grid),
        settings_(settings),
        view_(view),
        x_(static_cast<double>(m.ChromaX)),
        y_(static_cast<double>(m.ChromaY)) {}

  // Distance of every locus point from the line through W and P, kept as a
  // text of 15 significant digits and read back from there.
  void WriteDistances() {
    double norm = std::sqrt((x_ - W) * (x_ - W) + (y_ - W) * (y_ - W));
    for (int row = 1; row <= kLastSearchRow; ++row) {
      const LocusPoint& p = Locus(row);
      // The numerator is the cross product of W→P with W→locus point, so dividing by norm (the
      // length of W→P) gives the locus point's perpendicular distance from the line.
      double d = std::fabs(p.x * (W - y_) + p.y * (x_ - W) + W * y_ - W * x_) / norm;
      std::string text = format::FormatGeneral(d, 15, settings_);
      grid_[static_cast<std::size_t>(row)][3] = text;
      // Reading the formatted text back makes the search compare exactly the 15-digit values the
      // grid shows.
      distance_[static_cast<std::size_t>(row)] = format::ParseFloat(text, settings_);
    }
  }

  bool IsComplementary() const {
    // Each of a, b and c is a side-of-line test scaled by 10000 and rounded by nearbyint (ties to
    // even in the default mode). A test that rounds to 0 is not negative, so a point on a border
    // counts as dominant.
    std::int64_t a = RoundEven(((x_ - kVioletX) * (-W) + y_ * 0.15612) * 10000.0);
    std::int64_t b = RoundEven(((x_ - W) * 0.06882 + (y_ - W) * 0.40215) * 10000.0);
    std::int64_t c = RoundEven(((x_ - 0.73548) * 0.26452 + (y_ - 0.26452) * (-0.55827)) * 10000.0);
    return a < 0 && b < 0 && c < 0;
  }

  std::optional<Search> RangeFor(bool complementary) const {
    bool left = x_ <= W;
    // Left of W, a point with x or y at 0 gets no search: Wavelength stays as it stands and no
    // purity text is made.
    if (left && (x_ == 0 || y_ == 0)) return std::nullopt;
    // Rows 1..37 are 380..560 nm and 37..65 are 560..780 nm. A dominant point at x = 0.2 searches
    // 1..37 from row 1 and one at x = 0.5 searches 37..65 from row 37; complementary points search
    // the other half.
    if (!complementary)
      return left ? Search{1, kMiddleRow, 1} : Search{kMiddleRow, kLastSearchRow, kMiddleRow};
    return left ? Search{kMiddleRow + 1, kLastSearchRow, kMiddleRow} : Search{1, kMiddleRow, 1};
  }

  void Run(const Search& s, bool complementary) {
    // A start row inside the range is the answer until a nearer row shows
    // up, so a point nearest to it does not keep a stale wavelength.
    bool taken = false;
    // For a complementary point left of W, start row 37 lies outside 38..65, so it is not taken
    // but still seeds kept: a row must beat row 37's distance.
    if (s.start >= s.first && s.start <= s.last) taken = Take(s.start, complementary);
    std::int64_t kept = RoundEven(Distance(s.start) * 10000.0);
    for (int row = s.first; row <= s.last; ++row) {
      // The comparison is strict, so of equal distances the earlier row stays. kept is rounded but
      // the row is not: after a row at 0.00116 sets kept to 12, a later row at 0.00119 (11.9)
      // still takes over.
      if (static_cast<double>(kept) > Distance(row) * 10000.0) {
        kept = RoundEven(Distance(row) * 10000.0);
        taken = Take(row, complementary);
      }
    }
    // The texts follow the purity of the row taken last.
    if (taken) {
      view_.purityLabel = format::FormatPattern("= %1.3f", {m_.Purity}, settings_);
      view_.EdtPE = format::FormatGeneral(m_.Purity, 3, settings_);
    }
  }

 private:
  static const LocusPoint& Locus(int row) {
    return SpectralLocus()[static_cast<std::size_t>(row - 1)];
  }
  double Distance(int row) const { return distance_[static_cast<std::size_t>(row)]; }

  bool Take(int row, bool complementary) {
    m_.Wavelength = Locus(row).wavelength;
    m_.Purity = complementary ? ComplementaryPurity() : DominantPurity(Locus(row));
    return true;
  }

  double SquaredFromWhite(double px, double py) const {
    return (px - W) * (px - W) + (py - W) * (py - W);
  }

  double DominantPurity(const LocusPoint& q) const {
    double dWQ = SquaredFromWhite(q.x, q.y);
    if (dWQ == 0) return 0;
    // Purity is |WP| / |WQ| for the taken locus point Q, e.g. P at 0.1 from white and Q at 0.4
    // give 0.25.
    return std::sqrt(std::fabs(SquaredFromWhite(x_, y_) / dWQ));
  }

  // Against the crossing of the line W–P with the line of purples, with the
  // single-precision steps of the original arithmetic.
  double ComplementaryPurity() const {
    // The line of purples is y = (x − kVioletX)·k, as iy uses. a / b solves W + s·(x − W) = k·(x −
    // kVioletX) for x, where s is the slope of W–P.
    const double k = 0.264516 / 0.558264;
    double s = (y_ - W) / (x_ - W);
    float a = static_cast<float>((W * y_ - W * x_) / (x_ - W) - kVioletX * k);
    float b = static_cast<float>(s - k);
    float ix = static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
    float iy = static_cast<float>((static_cast<double>(ix) - kVioletX) * k);
    double dWI = SquaredFromWhite(ix, iy);
    if (dWI == 0) return 0;
    return std::sqrt(std::fabs(SquaredFromWhite(x_, y_) / dWI));
  }

  TMeasurement& m_;
  LocusGrid& grid_;
  const format::FormatSettings& settings_;
  DominantView& view_;
  double x_;
  double y_;
  std::array<double, kLastSearchRow + 1> distance_{};
};

// From W through P to the border: x + y = 1 from 520 nm on, else the y axis.
ChartPoint EndPoint(int wavelength, double x, double y) {
  if (wavelength >= 520) {
    float ex = static_cast<float>(((y - W) * W + (x - W) * 0.66667) / (x + y - 0.66666));
    float ey = static_cast<float>(1.0 - static_cast<double>(ex));
    return {ex, ey};
  }
  float ey = static_cast<float>((y - x) * W / (W - x));
  return {0.0, ey};
}

}  // namespace

DominantView ComputeDominantWavelength(TMeasurement& m, bool cie1931View, LocusGrid& grid,
                                       const format::FormatSettings& settings) {
  DominantView view;
  // With the reset, a search that takes no row shows 0 nm; otherwise the previous frame's
  // wavelength stays in the record and is shown again.
  if (cie1931View) m.Wavelength = 0;
  DominantSearch search(m, grid, settings, view);
  search.WriteDistances();
  bool complementary = search.IsComplementary();
  m.WavelengthKind = complementary ? kComplementary : 0;
  view.subscript = std::string(1, complementary ? 'c' : 'd');
  if (auto range = search.RangeFor(complementary)) search.Run(*range, complementary);

  view.wavelengthLabel = format::FormatPattern("= %d nm", {std::int64_t{m.Wavelength}}, settings);
  view.EdtDominantNM = format::FormatWhole(m.Wavelength);
  if (m.Wavelength > 370 && m.Wavelength < 780) {
    const ChartPoint white{W, W};
    const ChartPoint p{static_cast<double>(m.ChromaX), static_cast<double>(m.ChromaY)};
    const ChartPoint e = EndPoint(m.Wavelength, p.x, p.y);
    view.whiteLine =
        complementary ? std::vector<ChartPoint>{p, white, e} : std::vector<ChartPoint>{white, p, e};
  }
  return view;
}

std::optional<DarkDominantView> ClearDominantWhenDark(const TMeasurement& m) {
  if (m.ChromaX == 0 && m.ChromaY == 0) return DarkDominantView{};
  return std::nullopt;
}

}  // namespace chromalyst::measurement
