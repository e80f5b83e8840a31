#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace chromalyst::shell {

// The manual window: one fixed text in a read-only box; shown without
// blocking the main window, hidden (not destroyed) when closed.
class TForm_1 final : public QWidget {
  Q_OBJECT

 public:
  explicit TForm_1(QWidget* parent = nullptr);

  void SetManualText(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* memo1_ = nullptr;
};

}  // namespace chromalyst::shell
