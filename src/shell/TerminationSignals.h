#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace chromalyst::shell {

// SIGTERM and SIGINT (a session ending, Ctrl-C in the terminal that started
// the program) close `window` as its close box would, so the link stops, the
// port closes and the virtual instrument ends with the program. The handler
// only writes to a pipe; the window is closed from the event loop.
class TerminationSignals final : public QObject {
 public:
  explicit TerminationSignals(QWidget& window);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  QWidget& window_;
  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace chromalyst::shell
