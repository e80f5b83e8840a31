#pragma once

#include <cstddef>
#include <string_view>

namespace chromalyst::diagrams {

// Every series of the six charts, under the name the window gives it (the
// series' objectName, by which tests find it). Code names a series by its id,
// so a misspelt name does not compile.
// clang-format off
#define CHROMALYST_DIAGRAM_SERIES(S) \
  S(Graph) \
  S(Series1) S(Series4) S(Series5) S(Series6) S(Series7) S(Series8) S(Series9) S(Series10) \
  S(Series11) S(Series12) S(Series13) S(Series14) S(Series15) S(Series16) S(Series17) S(Series18) \
  S(Series19) S(Series20) S(Series21) S(Series22) S(Series23) S(Series24) S(Series25) S(Series26) \
  S(Series27) S(Series28) S(Series29) S(Series30) S(Series31) S(Series32) S(Series33) S(Series34) \
  S(Series35) S(Series36) S(Series37) S(Series38) S(Series39) S(Series40) S(Series41) S(Series42) \
  S(Series43) S(Series44) S(Series45) S(Series46) S(Series61) S(Series62) S(Series71) S(Series72) \
  S(Series73) S(Series74) S(Series75) S(Series76) S(Series77) S(Series78) S(Series79) S(Series80) \
  S(Series81) S(Series82) S(Series83) S(Series84) S(Series85) S(Series86) S(Series87) S(Series88) \
  S(Series89) S(Series90) S(Series91) S(Series92) S(Series93) S(Series94) S(Series96) \
  S(LineSeries1) S(LineSeries2) S(LineSeries4) S(LineSeries24) S(LineSeries25) S(LineSeries45) S(LineSeries46) S(LineSeries47) \
  S(LineSeries48) S(LineSeries49) S(LineSeries50) S(LineSeries51) S(LineSeries52) S(LineSeries53) S(LineSeries54) S(LineSeries55) \
  S(LineSeries56) S(LineSeries57) S(LineSeries58) S(LineSeries59) S(LineSeries60) \
  S(PointSeries1) S(PointSeries2) S(PointSeries3) S(PointSeries4) S(PointSeries5) S(PointSeries6) S(PointSeries7) S(PointSeries8) \
  S(PointSeries9) S(PointSeries10) S(PointSeries11) S(PointSeries12) S(PointSeries13)
// clang-format on

enum class SeriesId {
#define CHROMALYST_SERIES_ID(name) name,
  CHROMALYST_DIAGRAM_SERIES(CHROMALYST_SERIES_ID)
#undef CHROMALYST_SERIES_ID
};

inline constexpr std::size_t kSeriesCount = 0
#define CHROMALYST_SERIES_COUNT(name) +1
    CHROMALYST_DIAGRAM_SERIES(CHROMALYST_SERIES_COUNT);
#undef CHROMALYST_SERIES_COUNT

std::string_view SeriesName(SeriesId id);

}  // namespace chromalyst::diagrams
