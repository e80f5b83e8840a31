#pragma once

#include <QObject>

#include "platform/process/StopSignals.h"

class QSocketNotifier;
class QWidget;

namespace chromalyst::shell {

// SIGTERM and SIGINT (a session ending, Ctrl-C in the terminal that started
// the program) close `window` as its close box would, so the link stops, the
// port closes and the virtual instrument ends with the program. The window
// is closed from the event loop.
class TerminationSignals final : public QObject {
 public:
  explicit TerminationSignals(QWidget& window);
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  QWidget& window_;
  process::StopSignals stopSignals_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace chromalyst::shell
