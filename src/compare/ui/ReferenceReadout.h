#pragma once

#include <QWidget>
#include <optional>

#include "compare/ComparisonTexts.h"
#include "compare/Differences.h"
#include "compare/Tolerance.h"
#include "platform/language/Language.h"

class QLabel;
class QPushButton;

namespace chromalyst::compare::ui {

// The reference's line in the numbers panel: the "Reference..." button, and
// while a reference is set its name, the differences and the pass or fail
// mark. It lies in the panel's caption row, from the right of the caption to
// the gamut buttons, and follows the panel's width at every window size.
class ReferenceReadout final : public QWidget {
 public:
  explicit ReferenceReadout(QWidget* numbersPanel);

  QPushButton* btnReference = nullptr;
  QLabel* lblRefName = nullptr;  // elided to the room left; the whole name in text()
  QLabel* lblRefDx = nullptr;
  QLabel* lblRefDy = nullptr;
  QLabel* lblRefDuv = nullptr;
  QLabel* lblRefDcct = nullptr;
  QLabel* lblRefDduv = nullptr;
  QLabel* lblRefSsi = nullptr;      // only while both have spectra
  QLabel* lblRefRatio = nullptr;    // only while both are absolute values of one quantity
  QLabel* lblRefVerdict = nullptr;  // only while a tolerance is set

  // No reference: the button alone. `unavailable` names why a kept one
  // could not be built again.
  void ShowNone(language::Language lang, const QString& unavailable = {});
  // A reference, before a frame to compare has come: its name and the
  // symbols without values.
  void ShowReference(const QString& name, const QString& tip, language::Language lang);
  // The differences of the newest frame and its verdict.
  void ShowDifferences(const Differences& d, const Verdict& verdict,
                       std::optional<HeadKind> quantity, const format::FormatSettings& settings,
                       language::Language lang);
  // The button's caption and hint.
  void SetLanguage(language::Language lang);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowPanel();
  void SetValuesVisible(bool on);
  void SetSymbols(language::Language lang);

  QWidget* panel_;
};

}  // namespace chromalyst::compare::ui
