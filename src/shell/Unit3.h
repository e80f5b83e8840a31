#pragma once

#include <QDialog>
#include <QTimer>

#include "shell/LanguageTable.h"

class QComboBox;
class QLabel;
class QMouseEvent;

namespace chromalyst::shell {

class TMainForm;

// The splash, about and settings window: shown modally at the main window's
// first showing and from the about button; hidden, never destroyed.
class TLogo final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int StartIntervalMs = 6000;
  static constexpr int AboutIntervalMs = 10000;

  explicit TLogo(TMainForm& mainForm);

  // Reads the stored language into the main window's lblLand and applies it
  // to both windows.
  void FormCreate();
  void FormClick() { done(QDialog::Accepted); }
  void Timer1Timer();
  // Hands the port choice of cbPort to the main window.
  void cbPortChange();

  QTimer& Timer1() { return timer1_; }
  // The elements the language sets.
  const SplashLanguageTargets& LanguageTargets() const { return language_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTitleBand();
  void BuildContacts();
  void BuildSettings();

  TMainForm& mainForm_;
  QTimer timer1_;
  QComboBox* cbPort_ = nullptr;
  QLabel* LblCOM_ = nullptr;
  SplashLanguageTargets language_;
};

// The settings store: QSettings "Orvex"/"KQ", group "2.0", value "Language".
QString ReadStoredLanguage();
void WriteStoredLanguage(const QString& language);

}  // namespace chromalyst::shell
