#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace chromalyst::widgets {

// Paints a window at most once per interval. Qt paints every dirty widget of
// a window in one pass when the window's update request arrives; a stream of
// frames faster than the eye needs would otherwise start a pass for each
// frame. A request that comes sooner is held and delivered when the interval
// is over, with everything that became dirty meanwhile, so the window always
// ends up showing its newest state.
class RepaintPacer : public QObject {
  Q_OBJECT

 public:
  RepaintPacer(QWidget& window, int intervalMs);

  // Delivers a held request now.
  void Flush();
  bool Holding() const { return held_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  int interval_;
  QElapsedTimer sinceLastPass_;
  QTimer release_;
  bool held_ = false;
  bool delivering_ = false;
};

}  // namespace chromalyst::widgets
