#pragma once

#include <QDialog>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "shell/LanguageStore.h"
#include "shell/LanguageTable.h"

class QComboBox;
class QLabel;
class QMouseEvent;
class QPlainTextEdit;

namespace chromalyst::shell {

class TMainForm;

// The splash, about and settings window: shown modally at the main window's
// first showing and from the about button; hidden, never destroyed. It holds
// the two settings of the program: the interface language (stored) and the
// port choice (for this run only), both handed to the main window's state.
class TLogo final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int StartIntervalMs = 6000;
  static constexpr int AboutIntervalMs = 10000;

  // How a web or mail address reaches the desktop's default program.
  using UrlOpener = std::function<void(const QUrl&)>;

  // The elements that the language is applied to and that the port choice
  // and the closing rules use; each carries its design name as objectName.
  struct Elements {
    QLabel* UserName = nullptr;
    QLabel* lblVer = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label2 = nullptr;  // e-mail
    QLabel* Label4 = nullptr;  // second web address
    QLabel* Label5 = nullptr;  // web address
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* LblSet = nullptr;
    QComboBox* cbPort = nullptr;
    QLabel* LblCOM = nullptr;
    QLabel* ImgENG = nullptr;
    QLabel* ImgRUS = nullptr;
    QLabel* lblSelect = nullptr;
  };

  // `store` must outlive the window; without one the window uses the
  // per-user settings.
  explicit TLogo(TMainForm& mainForm, ILanguageStore* store = nullptr);
  ~TLogo() override;

  // Reads the stored language into the main window's lblLand and applies it.
  void FormCreate();
  void FormClick() { done(QDialog::Accepted); }
  void Timer1Timer();
  // Hands the port choice of cbPort to the main window.
  void cbPortChange();
  // The flags: ImgRUS switches to English, ImgENG to Russian.
  void ImgRUSClick();
  void ImgENGClick();
  void Label2Click();
  void Label4Click();
  void Label5Click();
  // Keys that no action of the window takes.
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

  // The about window (BitBtn1Click): closes on its own after 10 s.
  void ShowAbout();

  QTimer& Timer1() { return timer1_; }
  const Elements& Ui() const { return ui_; }
  // The elements the language table sets.
  const SplashLanguageTargets& LanguageTargets() const { return languageTargets_; }
  void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

  // "mailto:" with the support address and the query
  // x-priority=normal&subject=HELP "Chromalyst", encoded.
  static QUrl MailUrl();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTitleBand();
  void BuildContacts();
  void BuildSettings();
  void BuildActions();
  void SwitchLanguage(language::Language to);
  void OpenLink(const QUrl& url);
  bool LinkEvent(QLabel* link, QEvent* event);

  TMainForm& mainForm_;
  std::unique_ptr<ILanguageStore> ownStore_;
  ILanguageStore& store_;
  QTimer timer1_;
  Elements ui_;
  SplashLanguageTargets languageTargets_;
  UrlOpener openUrl_;
};

}  // namespace chromalyst::shell
