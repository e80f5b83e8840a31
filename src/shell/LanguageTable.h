#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "platform/language/Language.h"
#include "platform/language/Texts.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace chromalyst::measurement::ui {
class NumbersPanel;
}

namespace chromalyst::shell {

class LinkStatusView;
class StatusPanel;
struct MainButtons;

// A text of the language table for a language, or for the window's
// language value read the way most texts read it ("eng" English, otherwise
// Russian).
QString LanguageText(language::Text key, language::Language lang);
QString LanguageText(language::Text key, std::string_view lblLand);

// When a language is applied: at start-up from the stored setting, or on a
// switch from the splash. The Russian hint of btnOpen differs (ё at
// start-up, е on a switch).
enum class LanguageMoment { StartUp, Switch };

// The splash's elements the language sets; the splash fills them in.
struct SplashLanguageTargets {
  QWidget* ImgENG = nullptr;
  QWidget* ImgRUS = nullptr;
  QLabel* LblSet = nullptr;
  QLabel* UserName = nullptr;
  QLabel* lblVer = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QWidget* Label4 = nullptr;
  QWidget* Label5 = nullptr;
  QWidget* Label2 = nullptr;
  QLabel* lblSelect = nullptr;
};

// The main window's parts the language sets. The diagram set's parts are
// set through calls, as it offers them.
struct MainLanguageTargets {
  QWidget* window = nullptr;
  measurement::ui::NumbersPanel* numbers = nullptr;
  StatusPanel* status = nullptr;
  LinkStatusView* link = nullptr;
  const MainButtons* buttons = nullptr;
  QAbstractButton* BtnMode = nullptr;                   // on the spectrum chart
  std::function<void(const QString&)> lblMSC70;         // caption of the area heading
  std::function<void(language::Language)> chartTitles;  // titles of Chart1 to Chart3
  // btnQuality and the Light quality window.
  std::function<void(language::Language)> lightQuality;
  // btnReference and the reference's parts of the charts.
  std::function<void(language::Language)> reference;
};

// Applies the language: the fixed captions, hints, pictures and chart titles
// in their one order, each set unconditionally. Without `splash` (not yet
// built) its rows are left out.
void ApplyLanguageTable(language::Language lang, LanguageMoment moment,
                        const SplashLanguageTargets* splash, const MainLanguageTargets& main);

}  // namespace chromalyst::shell
