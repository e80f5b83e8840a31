#pragma once

#include <QString>

#include "platform/chart/TChart.h"

// The labels and edit fields carried by the charts, at their design places.
// Each is a child widget of its chart named after the element.

namespace chromalyst::diagrams {

void AddSpectrumLabels(chart::TChart& chart, const QString& siteAddress);
void AddCie1931Labels(chart::TChart& chart1, const QString& siteAddress);
void AddCie1931ZoomLabels(chart::TChart& chart4, const QString& siteAddress);
void AddCie1976Labels(chart::TChart& chart2, const QString& siteAddress);
void AddCieRgLabels(chart::TChart& chart3, const QString& siteAddress);
void AddSpecialCriLabels(chart::TChart& chart5, const QString& siteAddress);

// The wavelengths of the labels `lbl380` .. `lbl780` beside the locus.
inline constexpr int kWavelengthLabels[] = {380, 470, 480, 485, 490, 495, 500, 510, 520, 530,
                                            540, 550, 560, 570, 580, 590, 600, 610, 780};

// Puts each wavelength label just outside the spectral locus of `chart1`, on
// the line from the white point through the locus point of its wavelength.
void PlaceWavelengthLabels(chart::TChart& chart1);
// Puts `lblWhite` right after the text of `LblIllum` on `chart3`.
void KeepWhiteBesideIlluminant(chart::TChart& chart3);
// Puts `R1Lb` .. `RaLb` in a row along the bottom of `chart5`, one under
// each bar position 1 .. 16.
void PlaceCriFields(chart::TChart& chart5);

}  // namespace chromalyst::diagrams
