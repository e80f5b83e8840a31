#pragma once

// A measured spectrum brought onto the grid that colorimetry sums it on, and the
// rule for which spectra can be rated at all.
//
// Every rating (tristimulus values, CCT and Duv, CIE 13.3 colour rendering,
// CIE 224 fidelity with TM-30, CIE S 026 α-opic quantities) is summed over
// 380-780 nm at the spectrum's own resolution:
// - given on the 5 nm points (380, 385, ...): the quantities whose standard
//   tabulates 5 nm data (CIE 015, CIE 13.3, CIE 224) are summed at 5 nm with
//   those tables, exactly as the standards' worked examples are;
// - given at 1 nm or finer: summed at 1 nm with the 1 nm tables; a finer grid
//   is summed at its own points with the 1 nm tables interpolated linearly
//   between their rows, which is the same as binning it onto the 1 nm points
//   with triangular weights (a line between two points splits between them);
// - anything else is interpolated onto 1 nm first: an even grid by the fifth-
//   order Sprague method, an uneven one by a natural cubic spline (the methods
//   CIE 167 and CIE 015 recommend for evenly and unevenly spaced data: both
//   pass through every measured point and keep a smooth band smooth, where
//   linear interpolation flattens peaks between the points).
// The α-opic action spectra exist at 1 nm only, so those sums always use the
// 1 nm values. Outside the measured range the nearest measured value is held
// (CIE 015's recommendation for missing ends); the quality notes say so.

#include <memory>
#include <string>
#include <vector>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {

class LinearMap;

inline constexpr double kRatingStartNm = 380;
inline constexpr double kRatingEndNm = 780;
inline constexpr std::size_t kRatingPoints1nm = 401;  // 380..780 at 1 nm
inline constexpr std::size_t kRatingPoints5nm = 81;   // 380..780 at 5 nm

// What a rating needs of a spectrum: at least this many points, no step wider
// than kMaxRatingStepNm anywhere inside the core range, and the whole core range
// measured. Wider gaps, or a core range only partly measured, would make the
// indices depend on the interpolation rather than on the light.
inline constexpr std::size_t kMinRatingPoints = 3;
inline constexpr double kMaxRatingStepNm = 20;
inline constexpr double kCoreStartNm = 400;
inline constexpr double kCoreEndNm = 700;

// Grids coarser than this lose narrow lines between their points (CIE 015 and
// CIE 13.3 ask for 5 nm or finer); a rating from such a grid carries a note.
inline constexpr double kFineEnoughStepNm = 5;

// How the 1 nm values came from the measured points.
enum class Resampling {
  Binned,   // 1 nm or finer: the points' triangular shares of each nanometre
  Sprague,  // an even grid coarser than 1 nm
  Spline,   // an uneven grid coarser than 1 nm
};

struct RatingSpectrum {
  std::vector<double> at1nm;  // 380..780 nm, kRatingPoints1nm values
  std::vector<double> at5nm;  // the measured values on 380..780 nm at 5 nm when the
                              // spectrum is given on the 5 nm points; empty otherwise
  Resampling resampling = Resampling::Binned;
  double firstNm = 0, lastNm = 0;  // the measured range
  double widestStepNm = 0;         // the widest step between points within 380-780 nm
  // On an even grid: the measured values and the map that makes at1nm of them, shared by
  // every spectrum on that grid, so that the 1 nm sums can be taken over the measured
  // points (see LinearMap.h).
  std::vector<double> measured;
  std::shared_ptr<const LinearMap> map;

  bool OnFiveNanometrePoints() const { return !at5nm.empty(); }
  // The values the 2° and 10° sums use: the 5 nm ones when there are, else the 1 nm ones.
  const std::vector<double>& Summed() const { return at5nm.empty() ? at1nm : at5nm; }
  double SummationStepNm() const { return at5nm.empty() ? 1.0 : 5.0; }
};

// Why a spectrum cannot be rated, in words for the user; empty when it can.
std::string RatingRefusal(const Spectrum& s);

// The spectrum on the summation grids. Throws Error with RatingRefusal's text
// for a spectrum that cannot be rated.
RatingSpectrum PrepareForRating(const Spectrum& s);

// Tristimulus values (1931 2°, Y = 100) of a prepared spectrum, summed at its
// summation step over 380-780 nm; the colour every rating of it starts from.
XYZ RelativeXYZ(const RatingSpectrum& s);

// Sprague (1880) fifth-order interpolation of the evenly spaced values
// `values` (the first at `firstNm`, `stepNm` apart, at least six) at `nm`
// within their range; CIE 167:2005 with its end rule for the outer intervals.
double SpragueAt(const std::vector<double>& values, double firstNm, double stepNm, double nm);

}  // namespace chromalyst::colorimetry
