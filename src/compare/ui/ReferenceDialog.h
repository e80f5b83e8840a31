#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "compare/KeptReference.h"
#include "platform/language/Language.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace chromalyst::compare::ui {

// The Reference dialog `ReferenceForm`: where the reference comes from (the
// current frame, a stored measurement, a spectrum file, a CIE illuminant, a
// Planckian radiator, CIE daylight, a chromaticity) and the tolerance it is
// judged by (a circle in u'v', the area of a standard). It opens without a
// modal loop of its own, over the main window, and acts through the
// window's callbacks.
class ReferenceDialog final : public QDialog {
 public:
  struct Actions {
    // The newest good frame as a reference; throws Error when there is none.
    std::function<KeptReference()> currentFrame;
    // Sets the reference; an Error thrown refuses it (shown by `refuse`,
    // the dialog stays open).
    std::function<void(const ReferenceSetting&)> apply;
    std::function<void()> clear;
    // The file dialog for a spectrum file; nothing when cancelled.
    std::function<std::optional<QString>()> chooseFile;
    std::function<void(const QString&)> refuse;
  };

  ReferenceDialog(QWidget* parent, Actions actions);

  // Shows the current setting (or the defaults) in the language and opens.
  void Open(const std::optional<ReferenceSetting>& current, language::Language lang);
  // The reference and tolerance the fields name; throws Error when the
  // current frame is chosen and there is none.
  ReferenceSetting Chosen() const;

  QRadioButton* RBtnRefKept = nullptr;  // the frame reference set now, while there is one
  QRadioButton* RBtnRefFrame = nullptr;
  QRadioButton* RBtnRefStored = nullptr;
  QSpinBox* EdtRefId = nullptr;
  QRadioButton* RBtnRefFile = nullptr;
  QLineEdit* EdtRefFile = nullptr;
  QPushButton* BtnRefBrowse = nullptr;
  QRadioButton* RBtnRefIlluminant = nullptr;
  QComboBox* ComboRefIlluminant = nullptr;
  QRadioButton* RBtnRefPlanck = nullptr;
  QSpinBox* EdtRefPlanck = nullptr;
  QRadioButton* RBtnRefDaylight = nullptr;
  QSpinBox* EdtRefDaylight = nullptr;
  QRadioButton* RBtnRefXy = nullptr;
  QDoubleSpinBox* EdtRefX = nullptr;
  QDoubleSpinBox* EdtRefY = nullptr;
  QCheckBox* ChkRefCircle = nullptr;
  QDoubleSpinBox* EdtRefMaxDuv = nullptr;
  QCheckBox* ChkRefArea = nullptr;
  QComboBox* ComboRefStandard = nullptr;
  QPushButton* BtnRefClear = nullptr;
  QPushButton* BtnRefOk = nullptr;
  QPushButton* BtnRefCancel = nullptr;

 private:
  void Build();
  void SetLanguage(language::Language lang);
  void Show(const ReferenceSetting& setting);
  void OkClick();

  Actions actions_;
  // The frame reference set when the dialog opened: kept unless another
  // choice is made.
  std::optional<KeptReference> keptFrame_;
  QWidget* toleranceBox_ = nullptr;
};

}  // namespace chromalyst::compare::ui
