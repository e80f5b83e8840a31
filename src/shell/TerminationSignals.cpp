/*
 * Watches the read end of the stop signals with a socket notifier; each activation drains the
 * pending signals, then closes the window.
 */
#include "shell/TerminationSignals.h"

#include <QSocketNotifier>
#include <QWidget>

namespace chromalyst::shell {

TerminationSignals::TerminationSignals(QWidget& window) : window_(window) {
  notifier_ = new QSocketNotifier(stopSignals_.ReadFd(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    stopSignals_.Drain();
    window_.close();
  });
}

}  // namespace chromalyst::shell
