/*
 * Builds the fixed catalogue of nine permitted-chromaticity standards and tells which series each
 * one clears before it draws. Each standard comes from a factory function built on small helpers:
 * Line and Divider make chains, Closed and Open make areas, and UneceBlue and Quadrangle make
 * areas that recur. ToleranceCatalogue calls each factory once, in selector order, into a
 * function-local static vector, so every span or pointer handed out stays valid for the rest of
 * the program. FindToleranceStandard searches that vector by selector text. SeriesEmptiedBy lists
 * a standard's own chain series, then the fixed lists SeriesOfGroup returns for each group bit the
 * standard sets.
 */
#include "diagrams/ToleranceCatalogue.h"

#include <algorithm>
#include <string>

namespace chromalyst::diagrams {
namespace {

using S = SeriesId;

// Chain that counts as part of the area's outline; the points are moved in, so callers can pass
// braced lists.
AreaChain Line(SeriesId series, std::vector<XyPoint> points) {
  return {series, std::move(points), true};
}

// Chain drawn inside an area but kept out of its outline, such as the MKS-1983 white area's
// vertical line at x = 0.5.
AreaChain Divider(SeriesId series, std::vector<XyPoint> points) {
  return {series, std::move(points), false};
}

// An area its own chains close; centres stays empty unless Quadrangle supplies a centre marker.
ToleranceArea Closed(std::string_view name, std::vector<AreaChain> chains,
                     std::vector<AreaChain> centres = {}) {
  return {name, false, std::move(chains), std::move(centres)};
}

// An area marked open, which the spectral locus closes; it never carries centre markers.
ToleranceArea Open(std::string_view name, std::vector<AreaChain> chains) {
  return {name, true, std::move(chains), {}};
}

// Signal-light filters.
ToleranceStandard Gost53784() {
  // Fields follow ToleranceStandard's declaration order. This is the only entry whose trailing
  // true, true enable the gamut buttons and restore the Chart1 locus outline; the other entries
  // leave both false. A closed area is an upper and a lower chain sharing both end vertices: white
  // runs from (0.31, 0.306) to (0.45, 0.42) on both Series7 and Series8. The open green area is
  // three chains meeting at (0.206, 0.376) and (0.3, 0.49).
  return {
      "GOST R 53784",
      CatalogueChart::Chart1,
      "GOST R 53784-2010",
      "Допустимые области цветности светофильтров",
      "Optical element for light signal",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("white", {Line(S::Series7, {{0.31, 0.306}, {0.31, 0.335}, {0.45, 0.42}}),
                           Line(S::Series8, {{0.31, 0.306}, {0.45, 0.39}, {0.45, 0.42}})}),
          Closed("red", {Line(S::Series9, {{0.704, 0.29}, {0.71, 0.29}, {0.735, 0.265}}),
                         Line(S::Series10, {{0.704, 0.29}, {0.725, 0.267}, {0.735, 0.265}})}),
          Closed("yellow", {Line(S::Series11, {{0.545, 0.427}, {0.561, 0.439}, {0.617, 0.383}}),
                            Line(S::Series12, {{0.545, 0.427}, {0.604, 0.383}, {0.617, 0.383}})}),
          Open("green", {Line(S::Series13, {{0.022, 0.42}, {0.206, 0.376}}),
                         Line(S::Series17, {{0.206, 0.376}, {0.3, 0.49}}),
                         Line(S::Series16, {{0.241, 0.746}, {0.3, 0.49}})}),
          Open("blue", {Line(S::Series14, {{0.108, 0.09}, {0.18, 0.164}, {0.207, 0.12}}),
                        Line(S::Series15, {{0.144, 0.03}, {0.207, 0.12}})}),
      },
      CctLabels::Unchanged,
      true,
      true,
  };
}

// The blue boundaries of the road-vehicle standards, drawn in red. Their upper
// chains agree; each lower chain is its standard's own, end vertex included.
ToleranceArea UneceBlue(XyPoint lowerStart, XyPoint lowerEnd) {
  // Series26 and Series27 are the kGroupR series holding Chart1's locus outline at start, so a
  // blue boundary written into them replaces that outline. Convention passes a lower chain from
  // (0.14983, 0.02805) and UneceN65 one from (0.15, 0.02805).
  return Open("blue", {Line(S::Series26, {{0.09, 0.13745}, {0.185, 0.21393}, {0.233, 0.167}}),
                       Line(S::Series27, {lowerStart, lowerEnd})});
}

ToleranceStandard Convention() {
  // Keeps the default cctLabels and leaves the gamut buttons off. Both white chains end at (0.5,
  // 0.44); Series19 reaches it from (0.5, 0.382), which makes the right edge the vertical x = 0.5.
  return {
      "Convention",
      CatalogueChart::Chart1,
      "Convention on Road Traffic",
      "Цвет автомобильных огней по ЕЭК ООН",
      "Possible areas chromaticity UNECE",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed(
              "white",
              {Line(S::Series18, {{0.31, 0.2825}, {0.31, 0.3484}, {0.453125, 0.44}, {0.5, 0.44}}),
               Line(S::Series19, {{0.31, 0.2825}, {0.44266, 0.382}, {0.5, 0.382}, {0.5, 0.44}})}),
          Closed("red", {Line(S::Series20, {{0.657, 0.335}, {0.665, 0.335}, {0.73684, 0.26316}}),
                         Line(S::Series21, {{0.657, 0.335}, {0.731, 0.261}, {0.73684, 0.26316}})}),
          Closed("amber", {Line(S::Series22, {{0.564, 0.429}, {0.571, 0.429}, {0.602, 0.398}}),
                           Line(S::Series23, {{0.564, 0.429}, {0.595, 0.398}, {0.602, 0.398}})}),
          Closed("selective yellow",
                 {Line(S::Series24, {{0.4655, 0.5005}, {0.4769, 0.5151}, {0.5405, 0.4514}}),
                  Line(S::Series25, {{0.4655, 0.5005}, {0.524, 0.4419}, {0.5405, 0.4514}})}),
          UneceBlue({0.14983, 0.02805}, {0.23285, 0.16641}),
      },
  };
}

// Aeronautical ground lights.
ToleranceStandard Mks1983() {
  // Writes its own blue chains into Series26 and Series27 without using UneceBlue. The white
  // chains share (0.285, 0.332) and (0.565, 0.413), and Divider Series34 splits the area at x =
  // 0.5 without joining its outline.
  return {
      "МКС-1983",
      CatalogueChart::Chart1,
      "MKS-1983",
      "Аэронавигационные наземные огни",
      "Possible areas chromaticity",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("red", {Line(S::Series28, {{0.645, 0.335}, {0.665, 0.335}, {0.73684, 0.26316}}),
                         Line(S::Series29, {{0.645, 0.335}, {0.723, 0.257}, {0.73684, 0.26316}})}),
          Closed("yellow", {Line(S::Series30, {{0.546, 0.426}, {0.561, 0.439}, {0.618, 0.382}}),
                            Line(S::Series31, {{0.546, 0.426}, {0.612, 0.382}, {0.618, 0.382}})}),
          Closed("white",
                 {Line(S::Series32, {{0.285, 0.332}, {0.453, 0.44}, {0.525, 0.44}, {0.565, 0.413}}),
                  Line(S::Series33, {{0.285, 0.332},
                                     {0.285, 0.264},
                                     {0.443, 0.382},
                                     {0.542, 0.382},
                                     {0.565, 0.413}}),
                  Divider(S::Series34, {{0.5, 0.44}, {0.5, 0.382}})}),
          Open("green", {Line(S::Series35, {{0.029, 0.385}, {0.228, 0.351}, {0.321, 0.493}}),
                         Line(S::Series36, {{0.305, 0.69}, {0.321, 0.493}})}),
          Open("blue", {Line(S::Series26, {{0.09, 0.137}, {0.186, 0.214}, {0.233, 0.167}}),
                        Line(S::Series27, {{0.148, 0.025}, {0.233, 0.167}})}),
      },
  };
}

// Road traffic lights.
ToleranceStandard Gost52282() {
  // Sof reuses Series39 to Series44 with other points; both sets lie in kT1, which both standards
  // clear. The white upper chain turns down at x = 0.44, so both chains end at (0.44, 0.382).
  return {
      "GOST R 52282",
      CatalogueChart::Chart1,
      "GOST R 52282-2004",
      "Выходные апертуры светофора",
      "Road traffic lights",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("red", {Line(S::Series39, {{0.67, 0.32}, {0.7, 0.29}, {0.71, 0.29}}),
                         Line(S::Series40, {{0.67, 0.32}, {0.68, 0.32}, {0.71, 0.29}})}),
          Closed("yellow", {Line(S::Series41, {{0.546, 0.426}, {0.56, 0.44}, {0.618, 0.382}}),
                            Line(S::Series42, {{0.546, 0.426}, {0.612, 0.382}, {0.618, 0.382}})}),
          Open("green", {Line(S::Series43, {{0.028, 0.385}, {0.228, 0.351}, {0.321, 0.493}}),
                         Line(S::Series44, {{0.009, 0.72}, {0.321, 0.493}})}),
          Closed("white", {Line(S::Series45, {{0.285, 0.332}, {0.44, 0.432}, {0.44, 0.382}}),
                           Line(S::Series46, {{0.285, 0.332}, {0.285, 0.264}, {0.44, 0.382}})}),
      },
  };
}

ToleranceStandard Sof() {
  // Yellow is built from three chains: Series41 and Series42 join at (0.575, 0.406), and Series23
  // spans the ends (0.56, 0.44) to (0.618, 0.382). Series23 also carries Convention's amber area
  // and is cleared through kT1.
  return {
      "СОФ",
      CatalogueChart::Chart1,
      "TU 6463-006-184454948-2013",
      "Допустимые области для контроля СОФ",
      "Possible areas chromaticity SOF",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed(
              "white",
              {Line(S::Series61, {{0.31, 0.283}, {0.31, 0.348}, {0.452, 0.44}, {0.525, 0.44}}),
               Line(S::Series62, {{0.31, 0.283}, {0.443, 0.382}, {0.525, 0.382}, {0.525, 0.44}})}),
          Closed("red", {Line(S::Series39, {{0.66, 0.32}, {0.68, 0.32}, {0.735, 0.265}}),
                         Line(S::Series40, {{0.66, 0.32}, {0.721, 0.259}, {0.735, 0.265}})}),
          Closed("yellow", {Line(S::Series41, {{0.56, 0.44}, {0.575, 0.406}}),
                            Line(S::Series42, {{0.575, 0.406}, {0.612, 0.382}, {0.618, 0.382}}),
                            Line(S::Series23, {{0.56, 0.44}, {0.618, 0.382}})}),
          Open("green", {Line(S::Series43, {{0.028, 0.385}, {0.228, 0.351}, {0.3, 0.511}}),
                         Line(S::Series44, {{0.009, 0.723}, {0.3, 0.511}})}),
      },
  };
}

// Special warning lamps.
ToleranceStandard UneceN65() {
  // Reuses Convention's Series20 to Series23 with different points and draws the UneceBlue
  // boundary with its lower chain starting at x = 0.15.
  return {
      "ЕЭК ООН N65",
      CatalogueChart::Chart1,
      "UNECE N65. Appendix 3.",
      "Спец. предупреждающие огни.",
      "Possible areas chromaticity",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("red", {Line(S::Series20, {{0.645, 0.335}, {0.665, 0.335}, {0.73684, 0.26316}}),
                         Line(S::Series21, {{0.645, 0.335}, {0.722, 0.258}, {0.73684, 0.26316}})}),
          Closed("amber", {Line(S::Series22, {{0.545, 0.425}, {0.56, 0.44}, {0.611, 0.39}}),
                           Line(S::Series23, {{0.545, 0.425}, {0.598, 0.38934}, {0.611, 0.39}})}),
          UneceBlue({0.15, 0.02805}, {0.233, 0.16641}),
      },
  };
}

// White signal lights at sea.
ToleranceStandard Msc7023() {
  // The first Chart4 entry: it clears kGroupT4 instead of kGroupT1 and hides the CCT labels. It
  // still clears kGroupR, the red Chart1 pair.
  return {
      "MSC 70/23",
      CatalogueChart::Chart4,
      "MSC 70/23/Add.1",
      "Площадь белых цветов для контроля сигнальных огней",
      "Possible areas chromaticity",
      kGroupT4 | kGroupR | kGroupG,
      {
          Closed("white",
                 {Line(S::LineSeries1, {{0.3, 0.278}, {0.3, 0.344}, {0.44, 0.433}, {0.5, 0.44}}),
                  Line(S::LineSeries2, {{0.3, 0.278}, {0.44, 0.382}, {0.5, 0.382}, {0.5, 0.44}})}),
      },
      CctLabels::Hidden,
  };
}

// A nominal CCT quadrangle with its centre marker.
ToleranceArea Quadrangle(std::string_view name, AreaChain a, AreaChain b, SeriesId centre,
                         XyPoint centrePoint) {
  // The centre becomes a one-point chain in centres, so SeriesEmptiedBy clears its point series
  // along with the outline.
  return Closed(name, {std::move(a), std::move(b)}, {Line(centre, {centrePoint})});
}

ToleranceStandard Gost54350() {
  // Quadrangles are listed from 2700K to 6500K, but their line series are not numbered in that
  // order: 5700K uses LineSeries57/58 after 5000K's 59/60, and 6500K uses 47/48. Some neighbours
  // share vertices; for example, 2700K's left vertex (0.4373, 0.3893) lies on 3000K's upper chain.
  // The 5700K upper chain has two points and its lower chain four.
  return {
      "GOST R 54350",
      CatalogueChart::Chart4,
      "GOST R 54350-2011",
      "Семейство четырехугольников допустимых отклонений КЦТ",
      "Eight Nominal CCT Quadrangles",
      kGroupT4 | kGroupL4 | kGroupG,
      {
          Quadrangle("2700K",
                     Line(S::LineSeries45, {{0.4373, 0.3893}, {0.4593, 0.3944}, {0.4813, 0.4319}}),
                     Line(S::LineSeries46, {{0.4373, 0.3893}, {0.4562, 0.426}, {0.4813, 0.4319}}),
                     S::PointSeries5, {0.4578, 0.4101}),
          Quadrangle("3000K",
                     Line(S::LineSeries49, {{0.4147, 0.3814}, {0.4373, 0.3893}, {0.4562, 0.426}}),
                     Line(S::LineSeries50, {{0.4147, 0.3814}, {0.4299, 0.4165}, {0.4562, 0.426}}),
                     S::PointSeries6, {0.4338, 0.403}),
          Quadrangle("3500K",
                     Line(S::LineSeries51, {{0.3889, 0.369}, {0.4147, 0.3814}, {0.4299, 0.4165}}),
                     Line(S::LineSeries52, {{0.3889, 0.369}, {0.3996, 0.4015}, {0.4299, 0.4165}}),
                     S::PointSeries7, {0.4073, 0.3917}),
          Quadrangle("4000K",
                     Line(S::LineSeries53, {{0.367, 0.3578}, {0.3898, 0.3716}, {0.4006, 0.4044}}),
                     Line(S::LineSeries54, {{0.367, 0.3578}, {0.3736, 0.3874}, {0.4006, 0.4044}}),
                     S::PointSeries8, {0.3818, 0.3797}),
          Quadrangle("4500K",
                     Line(S::LineSeries55, {{0.3512, 0.3465}, {0.367, 0.3578}, {0.3736, 0.3874}}),
                     Line(S::LineSeries56, {{0.3512, 0.3465}, {0.3548, 0.3736}, {0.3736, 0.3874}}),
                     S::PointSeries9, {0.3611, 0.3658}),
          Quadrangle("5000K",
                     Line(S::LineSeries59, {{0.3366, 0.3369}, {0.3515, 0.3487}, {0.3551, 0.376}}),
                     Line(S::LineSeries60, {{0.3366, 0.3369}, {0.3376, 0.3616}, {0.3551, 0.376}}),
                     S::PointSeries10, {0.3447, 0.3553}),
          Quadrangle("5700K", Line(S::LineSeries57, {{0.3207, 0.3462}, {0.3376, 0.3616}}),
                     Line(S::LineSeries58,
                          {{0.3207, 0.3462}, {0.3222, 0.3243}, {0.3366, 0.3369}, {0.3376, 0.3616}}),
                     S::PointSeries11, {0.3287, 0.3417}),
          Quadrangle("6500K",
                     Line(S::LineSeries47, {{0.3028, 0.3304}, {0.3205, 0.3481}, {0.3221, 0.3261}}),
                     Line(S::LineSeries48, {{0.3028, 0.3304}, {0.3068, 0.3113}, {0.3221, 0.3261}}),
                     S::PointSeries12, {0.3126, 0.3282}),
      },
      CctLabels::Shown,
  };
}

// Medical examination lights.
ToleranceStandard Gost60601() {
  // Series71 and Series73 are among the series BuildCie1931ZoomChart adds to Chart4. This entry
  // clears both Chart4 groups plus kGroupR and kGroupG.
  return {
      "GOST R 60601",
      CatalogueChart::Chart4,
      "GOST R MEE 60601-2-41-2014",
      "Изделия медицинские электрические",
      "Medical electrical equipment",
      kGroupT4 | kGroupL4 | kGroupR | kGroupG,
      {
          Closed(
              "permitted area",
              {Line(S::Series71, {{0.31, 0.307}, {0.31, 0.375}, {0.38, 0.422}, {0.445, 0.422}}),
               Line(S::Series73, {{0.31, 0.307}, {0.341, 0.307}, {0.42, 0.37}, {0.445, 0.422}})}),
      },
      CctLabels::Hidden,
  };
}

// Appends the ids in listed order; a fixed array converts to the span implicitly.
void AppendNumbered(std::vector<SeriesId>& out, std::span<const SeriesId> ids) {
  out.insert(out.end(), ids.begin(), ids.end());
}

}  // namespace

// Each group maps to one constant array, copied into a fresh vector. Only a value equal to exactly
// one group bit matches a case; any other value yields an empty vector.
std::vector<SeriesId> SeriesOfGroup(SeriesGroup group) {
  // 40 Chart1 black-line ids; Series26 and Series27 are kept apart in kR.
  static constexpr SeriesId kT1[] = {
      S::Series7,  S::Series8,  S::Series9,  S::Series10, S::Series11, S::Series12, S::Series13,
      S::Series14, S::Series15, S::Series16, S::Series17, S::Series18, S::Series19, S::Series20,
      S::Series21, S::Series22, S::Series23, S::Series24, S::Series25, S::Series28, S::Series29,
      S::Series30, S::Series31, S::Series32, S::Series33, S::Series34, S::Series35, S::Series36,
      S::Series37, S::Series38, S::Series39, S::Series40, S::Series41, S::Series42, S::Series43,
      S::Series44, S::Series45, S::Series46, S::Series61, S::Series62};
  static constexpr SeriesId kR[] = {S::Series26, S::Series27};
  // 28 ids: every Chart4 outline and centre series the catalogue uses, including Series71 and
  // Series73.
  static constexpr SeriesId kT4[] = {
      S::LineSeries1,   S::LineSeries2,   S::LineSeries45, S::LineSeries46, S::LineSeries47,
      S::LineSeries48,  S::LineSeries49,  S::LineSeries50, S::LineSeries51, S::LineSeries52,
      S::LineSeries53,  S::LineSeries54,  S::LineSeries55, S::LineSeries56, S::LineSeries57,
      S::LineSeries58,  S::LineSeries59,  S::LineSeries60, S::Series71,     S::Series73,
      S::PointSeries5,  S::PointSeries6,  S::PointSeries7, S::PointSeries8, S::PointSeries9,
      S::PointSeries10, S::PointSeries11, S::PointSeries12};
  static constexpr SeriesId kL4[] = {S::LineSeries24, S::LineSeries25};
  // Series74 to Series91: the three gamut corner point series and the 15 triangle side lines.
  static constexpr SeriesId kG[] = {S::Series74, S::Series75, S::Series76, S::Series77, S::Series78,
                                    S::Series79, S::Series80, S::Series81, S::Series82, S::Series83,
                                    S::Series84, S::Series85, S::Series86, S::Series87, S::Series88,
                                    S::Series89, S::Series90, S::Series91};
  std::vector<SeriesId> names;
  switch (group) {
    case kGroupT1:
      AppendNumbered(names, kT1);
      break;
    case kGroupR:
      AppendNumbered(names, kR);
      break;
    case kGroupT4:
      AppendNumbered(names, kT4);
      break;
    case kGroupL4:
      AppendNumbered(names, kL4);
      break;
    case kGroupG:
      AppendNumbered(names, kG);
      break;
  }
  return names;
}

// The static is initialised on the first call (thread-safe under C++11 rules) and the span points
// into it. Its order matches kToleranceStandardItems, index 0 to 8.
std::span<const ToleranceStandard> ToleranceCatalogue() {
  static const std::vector<ToleranceStandard> catalogue = {
      Gost53784(), Convention(), Mks1983(),   Gost52282(), Sof(),
      UneceN65(),  Msc7023(),    Gost54350(), Gost60601(),
  };
  return catalogue;
}

// Linear scan with an exact byte comparison, so case, spacing and the UTF-8 Cyrillic spelling must
// all match. Unknown text gives nullptr.
const ToleranceStandard* FindToleranceStandard(std::string_view text) {
  for (const ToleranceStandard& standard : ToleranceCatalogue()) {
    if (standard.selectorText == text) return &standard;
  }
  return nullptr;
}

// Own series come first, area by area and chains before centres. Group series follow in the fixed
// order T1, R, T4, L4, G. Duplicates are kept. For example, Msc7023 gives LineSeries1 and
// LineSeries2, then 2 kR ids, 28 kT4 ids and 18 kG ids, 50 in all, with those two line series
// listed twice.
std::vector<SeriesId> SeriesEmptiedBy(const ToleranceStandard& standard) {
  std::vector<SeriesId> names;
  for (const ToleranceArea& area : standard.areas) {
    // Divider chains are listed as well; the outline flag plays no part here.
    for (const AreaChain& chain : area.chains) names.push_back(chain.series);
    for (const AreaChain& centre : area.centres) names.push_back(centre.series);
  }
  for (SeriesGroup group : {kGroupT1, kGroupR, kGroupT4, kGroupL4, kGroupG}) {
    if ((standard.emptiedGroups & group) == 0) continue;
    for (SeriesId id : SeriesOfGroup(group)) names.push_back(id);
  }
  return names;
}

}  // namespace chromalyst::diagrams
