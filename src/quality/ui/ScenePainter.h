#pragma once

// Draws a light-quality scene (the colour vector graphic) with QPainter, on
// a widget or into a PNG picture.

#include <string>

#include "quality/VectorGraphic.h"

class QPainter;

namespace chromalyst::quality {

// The scene's pixels are mapped one to one from the painter's origin.
void PaintScene(QPainter& painter, const Scene& scene);

// The scene as the bytes of a PNG file, empty when it cannot be encoded.
// Works without a window system (creates an offscreen application when
// there is none).
std::string ScenePng(const Scene& scene);

}  // namespace chromalyst::quality
