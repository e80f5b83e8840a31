#pragma once

// Draws a light-quality scene (the colour vector graphic) with QPainter, on
// a widget or into a PNG file.

#include <string>

#include "quality/VectorGraphic.h"

class QPainter;

namespace chromalyst::quality {

// The scene's pixels are mapped one to one from the painter's origin.
void PaintScene(QPainter& painter, const Scene& scene);

// Writes the scene as a PNG through a temporary file renamed into place.
// Works without a window system (creates an offscreen application when
// there is none). Returns an empty text or the reason it failed.
std::string WriteScenePng(const Scene& scene, const std::string& path);

}  // namespace chromalyst::quality
