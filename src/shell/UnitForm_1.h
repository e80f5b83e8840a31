#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace chromalyst::shell {

// The manual window: one fixed bilingual text in a read-only box; shown
// without blocking the main window, hidden (not destroyed) when closed, so
// it comes back scrolled where it was left. The main window takes the
// function keys pressed here (its commands act while this window is active).
class TForm_1 final : public QWidget {
  Q_OBJECT

 public:
  explicit TForm_1(QWidget* parent = nullptr);

  // Shows the window, or brings the one window to the front.
  void ShowManual();
  // Memo1KeyPress: a key that produces a character closes the window.
  void Memo1KeyPress() { close(); }

  QPlainTextEdit* Memo1() const { return memo1_; }

  // The manual: the text of resources/manual followed by the maker's contacts.
  static QString ManualText();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* memo1_ = nullptr;
  bool placed_ = false;
};

}  // namespace chromalyst::shell
