#pragma once

#include <span>
#include <string>

#include "quality/VectorGraphic.h"
#include "store/Statistics.h"

namespace chromalyst::store {

// A quantity over time as a picture of `width` × `height` pixels: the title,
// a value axis and a time axis (local time) with round steps and grid lines,
// the readings joined by a line, and a dot each while there are few. Many
// readings are thinned to the lowest and highest of each pixel column, so
// the picture stays small and every excursion shows. The same scene is
// written as SVG or PNG.
quality::Scene LayOutTrend(std::span<const TimedValue> series, const std::string& title, int width,
                           int height);

}  // namespace chromalyst::store
