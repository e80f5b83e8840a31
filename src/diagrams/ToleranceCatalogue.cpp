#include "diagrams/ToleranceCatalogue.h"

#include <algorithm>
#include <string>

namespace chromalyst::diagrams {
namespace {

AreaChain Line(std::string_view series, std::vector<XyPoint> points) {
  return {series, std::move(points), true};
}

AreaChain Divider(std::string_view series, std::vector<XyPoint> points) {
  return {series, std::move(points), false};
}

ToleranceArea Closed(std::string_view name, std::vector<AreaChain> chains,
                     std::vector<AreaChain> centres = {}) {
  return {name, false, std::move(chains), std::move(centres)};
}

ToleranceArea Open(std::string_view name, std::vector<AreaChain> chains) {
  return {name, true, std::move(chains), {}};
}

// Signal-light filters.
ToleranceStandard Gost53784() {
  return {
      "GOST R 53784",
      CatalogueChart::Chart1,
      "GOST R 53784-2010",
      "Допустимые области цветности светофильтров",
      "Optical element for light signal",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("white", {Line("Series7", {{0.31, 0.306}, {0.31, 0.335}, {0.45, 0.42}}),
                           Line("Series8", {{0.31, 0.306}, {0.45, 0.39}, {0.45, 0.42}})}),
          Closed("red", {Line("Series9", {{0.704, 0.29}, {0.71, 0.29}, {0.735, 0.265}}),
                         Line("Series10", {{0.704, 0.29}, {0.725, 0.267}, {0.735, 0.265}})}),
          Closed("yellow", {Line("Series11", {{0.545, 0.427}, {0.561, 0.439}, {0.617, 0.383}}),
                            Line("Series12", {{0.545, 0.427}, {0.604, 0.383}, {0.617, 0.383}})}),
          Open("green", {Line("Series13", {{0.022, 0.42}, {0.206, 0.376}}),
                         Line("Series17", {{0.206, 0.376}, {0.3, 0.49}}),
                         Line("Series16", {{0.241, 0.746}, {0.3, 0.49}})}),
          Open("blue", {Line("Series14", {{0.108, 0.09}, {0.18, 0.164}, {0.207, 0.12}}),
                        Line("Series15", {{0.144, 0.03}, {0.207, 0.12}})}),
      },
      CctLabels::Unchanged,
      true,
      true,
  };
}

// The blue boundaries of the road-vehicle standards, drawn in red. Their upper
// chains agree; each lower chain is its standard's own, end vertex included.
ToleranceArea UneceBlue(XyPoint lowerStart, XyPoint lowerEnd) {
  return Open("blue", {Line("Series26", {{0.09, 0.13745}, {0.185, 0.21393}, {0.233, 0.167}}),
                       Line("Series27", {lowerStart, lowerEnd})});
}

ToleranceStandard Convention() {
  return {
      "Convention",
      CatalogueChart::Chart1,
      "Convention on Road Traffic",
      "Цвет автомобильных огней по ЕЭК ООН",
      "Possible areas chromaticity UNECE",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("white",
                 {Line("Series18", {{0.31, 0.2825}, {0.31, 0.3484}, {0.453125, 0.44}, {0.5, 0.44}}),
                  Line("Series19", {{0.31, 0.2825}, {0.44266, 0.382}, {0.5, 0.382}, {0.5, 0.44}})}),
          Closed("red", {Line("Series20", {{0.657, 0.335}, {0.665, 0.335}, {0.73684, 0.26316}}),
                         Line("Series21", {{0.657, 0.335}, {0.731, 0.261}, {0.73684, 0.26316}})}),
          Closed("amber", {Line("Series22", {{0.564, 0.429}, {0.571, 0.429}, {0.602, 0.398}}),
                           Line("Series23", {{0.564, 0.429}, {0.595, 0.398}, {0.602, 0.398}})}),
          Closed("selective yellow",
                 {Line("Series24", {{0.4655, 0.5005}, {0.4769, 0.5151}, {0.5405, 0.4514}}),
                  Line("Series25", {{0.4655, 0.5005}, {0.524, 0.4419}, {0.5405, 0.4514}})}),
          UneceBlue({0.14983, 0.02805}, {0.23285, 0.16641}),
      },
  };
}

// Aeronautical ground lights.
ToleranceStandard Mks1983() {
  return {
      "МКС-1983",
      CatalogueChart::Chart1,
      "MKS-1983",
      "Аэронавигационные наземные огни",
      "Possible areas chromaticity",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("red", {Line("Series28", {{0.645, 0.335}, {0.665, 0.335}, {0.73684, 0.26316}}),
                         Line("Series29", {{0.645, 0.335}, {0.723, 0.257}, {0.73684, 0.26316}})}),
          Closed("yellow", {Line("Series30", {{0.546, 0.426}, {0.561, 0.439}, {0.618, 0.382}}),
                            Line("Series31", {{0.546, 0.426}, {0.612, 0.382}, {0.618, 0.382}})}),
          Closed("white",
                 {Line("Series32", {{0.285, 0.332}, {0.453, 0.44}, {0.525, 0.44}, {0.565, 0.413}}),
                  Line("Series33", {{0.285, 0.332},
                                    {0.285, 0.264},
                                    {0.443, 0.382},
                                    {0.542, 0.382},
                                    {0.565, 0.413}}),
                  Divider("Series34", {{0.5, 0.44}, {0.5, 0.382}})}),
          Open("green", {Line("Series35", {{0.029, 0.385}, {0.228, 0.351}, {0.321, 0.493}}),
                         Line("Series36", {{0.305, 0.69}, {0.321, 0.493}})}),
          Open("blue", {Line("Series26", {{0.09, 0.137}, {0.186, 0.214}, {0.233, 0.167}}),
                        Line("Series27", {{0.148, 0.025}, {0.233, 0.167}})}),
      },
  };
}

// Road traffic lights.
ToleranceStandard Gost52282() {
  return {
      "GOST R 52282",
      CatalogueChart::Chart1,
      "GOST R 52282-2004",
      "Выходные апертуры светофора",
      "Road traffic lights",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("red", {Line("Series39", {{0.67, 0.32}, {0.7, 0.29}, {0.71, 0.29}}),
                         Line("Series40", {{0.67, 0.32}, {0.68, 0.32}, {0.71, 0.29}})}),
          Closed("yellow", {Line("Series41", {{0.546, 0.426}, {0.56, 0.44}, {0.618, 0.382}}),
                            Line("Series42", {{0.546, 0.426}, {0.612, 0.382}, {0.618, 0.382}})}),
          Open("green", {Line("Series43", {{0.028, 0.385}, {0.228, 0.351}, {0.321, 0.493}}),
                         Line("Series44", {{0.009, 0.72}, {0.321, 0.493}})}),
          Closed("white", {Line("Series45", {{0.285, 0.332}, {0.44, 0.432}, {0.44, 0.382}}),
                           Line("Series46", {{0.285, 0.332}, {0.285, 0.264}, {0.44, 0.382}})}),
      },
  };
}

ToleranceStandard Sof() {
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
              {Line("Series61", {{0.31, 0.283}, {0.31, 0.348}, {0.452, 0.44}, {0.525, 0.44}}),
               Line("Series62", {{0.31, 0.283}, {0.443, 0.382}, {0.525, 0.382}, {0.525, 0.44}})}),
          Closed("red", {Line("Series39", {{0.66, 0.32}, {0.68, 0.32}, {0.735, 0.265}}),
                         Line("Series40", {{0.66, 0.32}, {0.721, 0.259}, {0.735, 0.265}})}),
          Closed("yellow", {Line("Series41", {{0.56, 0.44}, {0.575, 0.406}}),
                            Line("Series42", {{0.575, 0.406}, {0.612, 0.382}, {0.618, 0.382}}),
                            Line("Series23", {{0.56, 0.44}, {0.618, 0.382}})}),
          Open("green", {Line("Series43", {{0.028, 0.385}, {0.228, 0.351}, {0.3, 0.511}}),
                         Line("Series44", {{0.009, 0.723}, {0.3, 0.511}})}),
      },
  };
}

// Special warning lamps.
ToleranceStandard UneceN65() {
  return {
      "ЕЭК ООН N65",
      CatalogueChart::Chart1,
      "UNECE N65. Appendix 3.",
      "Спец. предупреждающие огни.",
      "Possible areas chromaticity",
      kGroupT1 | kGroupR | kGroupG,
      {
          Closed("red", {Line("Series20", {{0.645, 0.335}, {0.665, 0.335}, {0.73684, 0.26316}}),
                         Line("Series21", {{0.645, 0.335}, {0.722, 0.258}, {0.73684, 0.26316}})}),
          Closed("amber", {Line("Series22", {{0.545, 0.425}, {0.56, 0.44}, {0.611, 0.39}}),
                           Line("Series23", {{0.545, 0.425}, {0.598, 0.38934}, {0.611, 0.39}})}),
          UneceBlue({0.15, 0.02805}, {0.233, 0.16641}),
      },
  };
}

// White signal lights at sea.
ToleranceStandard Msc7023() {
  return {
      "MSC 70/23",
      CatalogueChart::Chart4,
      "MSC 70/23/Add.1",
      "Площадь белых цветов для контроля сигнальных огней",
      "Possible areas chromaticity",
      kGroupT4 | kGroupR | kGroupG,
      {
          Closed("white",
                 {Line("LineSeries1", {{0.3, 0.278}, {0.3, 0.344}, {0.44, 0.433}, {0.5, 0.44}}),
                  Line("LineSeries2", {{0.3, 0.278}, {0.44, 0.382}, {0.5, 0.382}, {0.5, 0.44}})}),
      },
      CctLabels::Hidden,
  };
}

// A nominal CCT quadrangle with its centre marker.
ToleranceArea Quadrangle(std::string_view name, AreaChain a, AreaChain b, std::string_view centre,
                         XyPoint centrePoint) {
  return Closed(name, {std::move(a), std::move(b)}, {Line(centre, {centrePoint})});
}

ToleranceStandard Gost54350() {
  return {
      "GOST R 54350",
      CatalogueChart::Chart4,
      "GOST R 54350-2011",
      "Семейство четырехугольников допустимых отклонений КЦТ",
      "Eight Nominal CCT Quadrangles",
      kGroupT4 | kGroupL4 | kGroupG,
      {
          Quadrangle("2700K",
                     Line("LineSeries45", {{0.4373, 0.3893}, {0.4593, 0.3944}, {0.4813, 0.4319}}),
                     Line("LineSeries46", {{0.4373, 0.3893}, {0.4562, 0.426}, {0.4813, 0.4319}}),
                     "PointSeries5", {0.4578, 0.4101}),
          Quadrangle("3000K",
                     Line("LineSeries49", {{0.4147, 0.3814}, {0.4373, 0.3893}, {0.4562, 0.426}}),
                     Line("LineSeries50", {{0.4147, 0.3814}, {0.4299, 0.4165}, {0.4562, 0.426}}),
                     "PointSeries6", {0.4338, 0.403}),
          Quadrangle("3500K",
                     Line("LineSeries51", {{0.3889, 0.369}, {0.4147, 0.3814}, {0.4299, 0.4165}}),
                     Line("LineSeries52", {{0.3889, 0.369}, {0.3996, 0.4015}, {0.4299, 0.4165}}),
                     "PointSeries7", {0.4073, 0.3917}),
          Quadrangle("4000K",
                     Line("LineSeries53", {{0.367, 0.3578}, {0.3898, 0.3716}, {0.4006, 0.4044}}),
                     Line("LineSeries54", {{0.367, 0.3578}, {0.3736, 0.3874}, {0.4006, 0.4044}}),
                     "PointSeries8", {0.3818, 0.3797}),
          Quadrangle("4500K",
                     Line("LineSeries55", {{0.3512, 0.3465}, {0.367, 0.3578}, {0.3736, 0.3874}}),
                     Line("LineSeries56", {{0.3512, 0.3465}, {0.3548, 0.3736}, {0.3736, 0.3874}}),
                     "PointSeries9", {0.3611, 0.3658}),
          Quadrangle("5000K",
                     Line("LineSeries59", {{0.3366, 0.3369}, {0.3515, 0.3487}, {0.3551, 0.376}}),
                     Line("LineSeries60", {{0.3366, 0.3369}, {0.3376, 0.3616}, {0.3551, 0.376}}),
                     "PointSeries10", {0.3447, 0.3553}),
          Quadrangle("5700K", Line("LineSeries57", {{0.3207, 0.3462}, {0.3376, 0.3616}}),
                     Line("LineSeries58",
                          {{0.3207, 0.3462}, {0.3222, 0.3243}, {0.3366, 0.3369}, {0.3376, 0.3616}}),
                     "PointSeries11", {0.3287, 0.3417}),
          Quadrangle("6500K",
                     Line("LineSeries47", {{0.3028, 0.3304}, {0.3205, 0.3481}, {0.3221, 0.3261}}),
                     Line("LineSeries48", {{0.3028, 0.3304}, {0.3068, 0.3113}, {0.3221, 0.3261}}),
                     "PointSeries12", {0.3126, 0.3282}),
      },
      CctLabels::Shown,
  };
}

// Medical examination lights.
ToleranceStandard Gost60601() {
  return {
      "GOST R 60601",
      CatalogueChart::Chart4,
      "GOST R MEE 60601-2-41-2014",
      "Изделия медицинские электрические",
      "Medical electrical equipment",
      kGroupT4 | kGroupL4 | kGroupR | kGroupG,
      {
          Closed("permitted area",
                 {Line("Series71", {{0.31, 0.307}, {0.31, 0.375}, {0.38, 0.422}, {0.445, 0.422}}),
                  Line("Series73", {{0.31, 0.307}, {0.341, 0.307}, {0.42, 0.37}, {0.445, 0.422}})}),
      },
      CctLabels::Hidden,
  };
}

void AppendNumbered(std::vector<std::string_view>& out, std::span<const std::string_view> names) {
  out.insert(out.end(), names.begin(), names.end());
}

}  // namespace

std::vector<std::string_view> SeriesOfGroup(SeriesGroup group) {
  static constexpr std::string_view kT1[] = {
      "Series7",  "Series8",  "Series9",  "Series10", "Series11", "Series12", "Series13",
      "Series14", "Series15", "Series16", "Series17", "Series18", "Series19", "Series20",
      "Series21", "Series22", "Series23", "Series24", "Series25", "Series28", "Series29",
      "Series30", "Series31", "Series32", "Series33", "Series34", "Series35", "Series36",
      "Series37", "Series38", "Series39", "Series40", "Series41", "Series42", "Series43",
      "Series44", "Series45", "Series46", "Series61", "Series62"};
  static constexpr std::string_view kR[] = {"Series26", "Series27"};
  static constexpr std::string_view kT4[] = {
      "LineSeries1",   "LineSeries2",   "LineSeries45", "LineSeries46", "LineSeries47",
      "LineSeries48",  "LineSeries49",  "LineSeries50", "LineSeries51", "LineSeries52",
      "LineSeries53",  "LineSeries54",  "LineSeries55", "LineSeries56", "LineSeries57",
      "LineSeries58",  "LineSeries59",  "LineSeries60", "Series71",     "Series73",
      "PointSeries5",  "PointSeries6",  "PointSeries7", "PointSeries8", "PointSeries9",
      "PointSeries10", "PointSeries11", "PointSeries12"};
  static constexpr std::string_view kL4[] = {"LineSeries24", "LineSeries25"};
  static constexpr std::string_view kG[] = {
      "Series74", "Series75", "Series76", "Series77", "Series78", "Series79",
      "Series80", "Series81", "Series82", "Series83", "Series84", "Series85",
      "Series86", "Series87", "Series88", "Series89", "Series90", "Series91"};
  std::vector<std::string_view> names;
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

std::span<const ToleranceStandard> ToleranceCatalogue() {
  static const std::vector<ToleranceStandard> catalogue = {
      Gost53784(), Convention(), Mks1983(),   Gost52282(), Sof(),
      UneceN65(),  Msc7023(),    Gost54350(), Gost60601(),
  };
  return catalogue;
}

const ToleranceStandard* FindToleranceStandard(std::string_view text) {
  for (const ToleranceStandard& standard : ToleranceCatalogue()) {
    if (standard.selectorText == text) return &standard;
  }
  return nullptr;
}

std::vector<std::string_view> SeriesEmptiedBy(const ToleranceStandard& standard) {
  std::vector<std::string_view> names;
  for (const ToleranceArea& area : standard.areas) {
    for (const AreaChain& chain : area.chains) names.push_back(chain.series);
    for (const AreaChain& centre : area.centres) names.push_back(centre.series);
  }
  for (SeriesGroup group : {kGroupT1, kGroupR, kGroupT4, kGroupL4, kGroupG}) {
    if ((standard.emptiedGroups & group) == 0) continue;
    for (std::string_view name : SeriesOfGroup(group)) names.push_back(name);
  }
  return names;
}

}  // namespace chromalyst::diagrams
