#pragma once

#include <QString>

#include "platform/widgets/WidgetBuilders.h"

class QWidget;
class QLabel;

namespace chromalyst::shell {

// The window element builders, by their short names in the shell.
using widgets::ArialPt;
using widgets::ArialPx;
using widgets::FixLabelSize;
using widgets::Green;
using widgets::KeepLabelsSized;
using widgets::MakeButton;
using widgets::MakeCombo;
using widgets::MakeEdit;
using widgets::MakeLabel;
using widgets::Navy;
using widgets::Purple;
using widgets::SetTextColour;

// Registers the compiled-in pictures (":/icons/..."); idempotent. MakePicture
// calls it; code that loads a picture otherwise calls it first.
void EnsurePictures();

// A picture stretched over its rectangle.
QLabel* MakePicture(QWidget* parent, const QString& name, const QString& resource, int left,
                    int top, int width, int height);

}  // namespace chromalyst::shell
