#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "shell/LineFan.h"

class QScreen;

namespace chromalyst::shell {

// Draws the line fan on a transparent, frameless, full-screen window of our
// own that takes no input: a program may not draw on other programs' windows.
// Where the screen can be read back (X11) the pen rule applies to that copy
// of the screen and to the lines already drawn; where it cannot (Wayland) the
// lines take the plain phase colour. The window closes itself (and is
// deleted) when the fan ends or the application quits.
class LineFanOverlay final : public QWidget {
  Q_OBJECT

 public:
  // The step interval of the fan.
  static constexpr int StepMs = 1;

  // `screenCopy` is the screen as read back, or a null image when it cannot be.
  LineFanOverlay(QScreen* screen, const QImage& screenCopy);
  ~LineFanOverlay() override;

  // Starts the fan; one step per timer tick.
  void Start();
  // One step; false when the fan has ended (the window is then closing).
  bool Step();

  bool ReadsScreen() const { return !screen_.isNull(); }
  const QImage& Canvas() const { return canvas_; }
  static bool Running() { return running_ != nullptr; }

  // Shows a fan on the given screen unless one is running already.
  static LineFanOverlay* ShowOn(QScreen* screen);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Finish();

  LineFan fan_;
  QImage screen_;  // what the screen shows, lines included (RGB32)
  QImage canvas_;  // what this window shows: the lines only (ARGB32 premultiplied)
  QTimer timer_;
  static LineFanOverlay* running_;
};

}  // namespace chromalyst::shell
