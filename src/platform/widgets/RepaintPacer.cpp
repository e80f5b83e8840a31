/*
 * Holds back a window's update requests with an event filter. A request that arrives within the
 * interval after the last pass is swallowed, and a single-shot timer runs Flush when the rest of
 * the interval is over. Flush sends a new request, and the filter lets it through while
 * delivering_ is set.
 */
#include "platform/widgets/RepaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace chromalyst::widgets {

RepaintPacer::RepaintPacer(QWidget& window, int intervalMs)
    : QObject(&window), window_(window), interval_(intervalMs) {
  release_.setSingleShot(true);
  connect(&release_, &QTimer::timeout, this, &RepaintPacer::Flush);
  window.installEventFilter(this);
}

void RepaintPacer::Flush() {
  release_.stop();
  if (!held_) return;
  held_ = false;
  sinceLastPass_.start();
  QEvent request(QEvent::UpdateRequest);
  delivering_ = true;
  QCoreApplication::sendEvent(&window_, &request);
  delivering_ = false;
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::UpdateRequest || delivering_) return false;
  if (held_) return true;  // the held request paints all of it
  const qint64 since = sinceLastPass_.isValid() ? sinceLastPass_.elapsed() : interval_;
  if (since >= interval_) {
    sinceLastPass_.start();
    return false;
  }
  held_ = true;
  // Example: with a 40 ms interval and the last pass 15 ms ago, the request is held and released
  // in 25 ms.
  release_.start(static_cast<int>(interval_ - since));
  return true;
}

}  // namespace chromalyst::widgets
