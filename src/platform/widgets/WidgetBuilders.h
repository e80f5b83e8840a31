#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QComboBox;

namespace chromalyst::widgets {

// Builders for the window elements: absolute positions as designed, the
// element's name as objectName, fonts and colours given explicitly so a
// container's font never leaks into its children.

inline const QColor Navy(0, 0, 128);
inline const QColor Purple(128, 0, 128);
inline const QColor Green(0, 128, 0);

// Arial of a pixel height (the design gives most fonts in pixels).
QFont ArialPx(int pixels, bool bold = false);
// Arial of a point size (the window font, 8 pt).
QFont ArialPt(int points, bool bold = false);

void SetTextColour(QWidget* widget, const QColor& colour);

// Labels size themselves to their text, like the design's auto-sized labels:
// call KeepLabelsSized on each container that holds such labels.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  const QFont& font, const QColor& colour = Qt::black);
void KeepLabelsSized(QWidget* container);
// A label of the given size that keeps it whatever its text.
void FixLabelSize(QLabel* label, int width, int height);

QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QString& text, int left, int top,
                    int width, int height, const QFont& font, const QColor& colour);

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height, const QFont& font);

QComboBox* MakeCombo(QWidget* parent, const QString& name, int left, int top, int width, int height,
                     const QFont& font);

}  // namespace chromalyst::widgets
