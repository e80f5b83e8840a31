#pragma once

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "shell/LineFan.h"

class QScreen;

namespace chromalyst::shell {

// Draws the line fan on a frameless, full-screen window of our own that takes
// no input: a program may not draw on other programs' windows. The pen rule
// needs what the screen shows:
// - X11 reads the screen back: the rule applies to that copy and to the lines
//   already drawn. With a compositor the window is transparent and shows the
//   lines only; without one a transparent window would come out black, so it
//   shows the copy of the screen with the lines on it (the screen stands still
//   for the few seconds of the fan).
// - Wayland cannot be read back: transparent, lines in the plain phase colour.
// The window closes itself (and is deleted) when the fan ends or the
// application quits.
class LineFanOverlay final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int StepMs = 1;
  // Repaints are merged: at most 25 a second.
  static constexpr int RepaintMs = 40;

  enum class Backdrop { Transparent, ScreenCopy };

  // `screenCopy` is the screen as read back, or a null image when it cannot
  // be; a ScreenCopy backdrop needs one.
  LineFanOverlay(QScreen* screen, const QImage& screenCopy, Backdrop backdrop);
  ~LineFanOverlay() override;

  // Starts the fan; one step per timer tick.
  void Start();
  // One step; false when the fan has ended (the window is then closing).
  bool Step();

  bool ReadsScreen() const { return !screen_.isNull(); }
  Backdrop Shows() const { return backdrop_; }
  // The lines as drawn (transparent elsewhere).
  const QImage& Canvas() const { return canvas_; }
  static bool Running() { return running_ != nullptr; }

  // Shows a fan on the given screen unless one is running already.
  static LineFanOverlay* ShowOn(QScreen* screen);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Finish();

  LineFan fan_;
  Backdrop backdrop_;
  QImage screen_;  // what the screen shows, lines included (RGB32)
  QImage canvas_;  // the lines only (ARGB32 premultiplied)
  QRect dirty_;
  QTimer stepTimer_;
  QTimer repaintTimer_;
  static LineFanOverlay* running_;
};

}  // namespace chromalyst::shell
