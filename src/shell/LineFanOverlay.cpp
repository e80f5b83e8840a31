/*
 * Shows the line fan in its own full-screen window. ShowOn reads the screen first, picks the
 * backdrop, then creates, shows and starts the window. The step timer calls Step, which draws the
 * next line into canvas_ and, when the screen was read, into screen_, and widens dirty_. The
 * repaint timer turns dirty_ into one update. Finish stops both timers, clears running_ and ends
 * the window.
 */
#include "shell/LineFanOverlay.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace chromalyst::shell {

// The fan now running; Start sets it, Finish and the destructor clear it.
LineFanOverlay* LineFanOverlay::running_ = nullptr;

namespace {

bool OnX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A compositing manager owns the selection _NET_WM_CM_S0 (EWMH).
bool X11CompositorRuns() {
  // Without an X11 connection this reports no compositor.
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  static const char name[] = "_NET_WM_CM_S0";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr);
  if (atom == nullptr) return false;
  const xcb_atom_t selection = atom->atom;
  // The xcb replies are malloc-allocated, so they are released with free as soon as their field is
  // copied.
  std::free(atom);
  if (selection == XCB_ATOM_NONE) return false;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  if (owner == nullptr) return false;
  const bool runs = owner->owner != XCB_NONE;
  std::free(owner);
  return runs;
}

// The screen as the overlay will cover it, or a null image where the platform
// cannot read it back.
QImage ReadScreen(QScreen* screen) {
  // Only X11 is read back; elsewhere the null image leads to a Transparent backdrop.
  if (!OnX11()) return {};
  const QImage copy = screen->grabWindow(0).toImage();
  if (copy.isNull()) return {};
  // Scaled to the screen's geometry so that pixel (x, y) of the copy matches pixel (x, y) of the
  // overlay. RGB32 lets Step read each scan line as QRgb values.
  return copy.scaled(screen->geometry().size()).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

LineFanOverlay::LineFanOverlay(QScreen* screen, const QImage& screenCopy, Backdrop backdrop)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::BypassWindowManagerHint | Qt::Tool),
      fan_(screen != nullptr ? screen->geometry().width() : 0,
           screen != nullptr ? screen->geometry().height() : 0),
      backdrop_(backdrop),
      screen_(screenCopy) {
  setObjectName(QStringLiteral("LineFanOverlay"));
  const QRect area = screen != nullptr ? screen->geometry() : QRect();
  // A copy of another size is dropped, so Step's pixel writes stay inside screen_.
  if (screen_.size() != area.size()) screen_ = QImage();
  // Without a copy there is nothing to show behind the lines, so the window falls back to
  // transparent.
  if (screen_.isNull()) backdrop_ = Backdrop::Transparent;
  if (backdrop_ == Backdrop::Transparent) setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::NoFocus);
  if (screen != nullptr) setScreen(screen);
  setGeometry(area);
  // Transparent except where a line has been drawn.
  canvas_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
  canvas_.fill(Qt::transparent);

  stepTimer_.setTimerType(Qt::PreciseTimer);
  stepTimer_.setInterval(StepMs);
  connect(&stepTimer_, &QTimer::timeout, this, [this] { Step(); });
  repaintTimer_.setInterval(RepaintMs);
  // Every step drawn since the last tick is flushed as one update of their joint bounding
  // rectangle, then dirty_ starts empty again.
  connect(&repaintTimer_, &QTimer::timeout, this, [this] {
    if (!dirty_.isNull()) update(dirty_);
    dirty_ = QRect();
  });
  // Quitting mid-fan stops the timers and closes the window.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Finish(); });
}

LineFanOverlay::~LineFanOverlay() {
  if (running_ == this) running_ = nullptr;
}

LineFanOverlay* LineFanOverlay::ShowOn(QScreen* screen) {
  // Only one fan at a time; a second request or a null screen gets null.
  if (running_ != nullptr || screen == nullptr) return nullptr;
  // Read before the overlay appears, so it does not see itself.
  const QImage copy = ReadScreen(screen);
  // The copy is shown only without a compositor; with one, a transparent window works and shows
  // just the lines.
  const Backdrop backdrop =
      !copy.isNull() && !X11CompositorRuns() ? Backdrop::ScreenCopy : Backdrop::Transparent;
  auto* overlay = new LineFanOverlay(screen, copy, backdrop);
  overlay->show();
  // Started after show, so the first line lands in a visible window.
  overlay->Start();
  return overlay;
}

void LineFanOverlay::Start() {
  running_ = this;
  stepTimer_.start();
  repaintTimer_.start();
}

bool LineFanOverlay::Step() {
  LineFan::Line line{};
  if (!fan_.Next(line)) {
    Finish();
    return false;
  }
  const int width = canvas_.width();
  const int height = canvas_.height();
  const bool readsScreen = ReadsScreen();
  ForEachWideLinePixel(line.fromX, line.fromY, line.toX, line.toY, [&](int x, int y) {
    // The second pixel of a line may lie one past the edge; such pixels are dropped.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint32_t colour = line.colour;
    // The rule is applied against screen_, which already holds the earlier lines, so crossing
    // lines combine with them.
    if (readsScreen) {
      auto* screenRow = reinterpret_cast<QRgb*>(screen_.scanLine(y));
      colour = PenAndNotScreen(line.colour, screenRow[x]);
      screenRow[x] = 0xFF000000u | colour;
    }
    reinterpret_cast<QRgb*>(canvas_.scanLine(y))[x] = 0xFF000000u | colour;
  });
  // The +1 on each side covers the neighbour pixel of the wide line.
  dirty_ |= QRect(QPoint(std::min(line.fromX, line.toX), std::min(line.fromY, line.toY)),
                  QPoint(std::max(line.fromX, line.toX) + 1, std::max(line.fromY, line.toY) + 1));
  return true;
}

void LineFanOverlay::Finish() {
  stepTimer_.stop();
  repaintTimer_.stop();
  if (running_ == this) running_ = nullptr;
  // A visible window is closed and so deleted by WA_DeleteOnClose; one never shown is deleted
  // later instead.
  if (isVisible()) {
    close();
  } else {
    deleteLater();
  }
}

void LineFanOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Source mode copies the pixels with their alpha, so the canvas's transparent areas stay
  // transparent instead of being blended.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QImage& shown = backdrop_ == Backdrop::ScreenCopy ? screen_ : canvas_;
  for (const QRect& rect : event->region()) painter.drawImage(rect, shown, rect);
}

}  // namespace chromalyst::shell
