#include "shell/LineFanOverlay.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace chromalyst::shell {

LineFanOverlay* LineFanOverlay::running_ = nullptr;

namespace {

// The screen as the overlay will cover it, or a null image where the platform
// cannot read it back (Wayland gives nothing or an empty picture).
QImage ReadScreen(QScreen* screen) {
  if (screen == nullptr || QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    return {};
  }
  const QImage copy = screen->grabWindow(0).toImage();
  if (copy.isNull()) return {};
  return copy.scaled(screen->geometry().size()).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

LineFanOverlay::LineFanOverlay(QScreen* screen, const QImage& screenCopy)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                           Qt::BypassWindowManagerHint | Qt::Tool),
      fan_(screen != nullptr ? screen->geometry().width() : 0,
           screen != nullptr ? screen->geometry().height() : 0),
      screen_(screenCopy) {
  setObjectName(QStringLiteral("LineFanOverlay"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::NoFocus);
  const QRect area = screen != nullptr ? screen->geometry() : QRect();
  if (screen != nullptr) setScreen(screen);
  setGeometry(area);
  canvas_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
  canvas_.fill(Qt::transparent);
  if (screen_.size() != area.size()) screen_ = QImage();
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(StepMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Finish(); });
}

LineFanOverlay::~LineFanOverlay() {
  if (running_ == this) running_ = nullptr;
}

LineFanOverlay* LineFanOverlay::ShowOn(QScreen* screen) {
  if (running_ != nullptr || screen == nullptr) return nullptr;
  // Read before the overlay appears, so it does not see itself.
  auto* overlay = new LineFanOverlay(screen, ReadScreen(screen));
  overlay->show();
  overlay->Start();
  return overlay;
}

void LineFanOverlay::Start() {
  running_ = this;
  timer_.start();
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
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint32_t colour = line.colour;
    if (readsScreen) {
      auto* screenRow = reinterpret_cast<QRgb*>(screen_.scanLine(y));
      colour = PenAndNotScreen(line.colour, screenRow[x]);
      screenRow[x] = 0xFF000000u | colour;
    }
    reinterpret_cast<QRgb*>(canvas_.scanLine(y))[x] = 0xFF000000u | colour;
  });
  update(QRect(QPoint(std::min(line.fromX, line.toX), std::min(line.fromY, line.toY)),
               QPoint(std::max(line.fromX, line.toX) + 1, std::max(line.fromY, line.toY) + 1)));
  return true;
}

void LineFanOverlay::Finish() {
  timer_.stop();
  if (running_ == this) running_ = nullptr;
  if (isVisible()) {
    close();
  } else {
    deleteLater();
  }
}

void LineFanOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& rect : event->region()) painter.drawImage(rect, canvas_, rect);
}

}  // namespace chromalyst::shell
