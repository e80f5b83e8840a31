#pragma once

#include <QWidget>
#include <functional>

#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"
#include "store/Measurement.h"
#include "store/Statistics.h"

class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace chromalyst::store::ui {

// The stabilisation indicator in the manner of IES LM-79: the verdict on the
// latest readings of a quantity, the figures it used (readings, times,
// span, variation, mean, limit), and its settings: how many readings, how
// far apart, what limit. The settings are kept for the next run.
class StabilisationPanel final : public QWidget {
 public:
  explicit StabilisationPanel(QWidget* parent);

  void SetLanguage(language::Language lang);
  void SetFormatSettings(const format::FormatSettings& settings);
  StabilisationSettings Settings() const;
  void OnSettingsChanged(std::function<void()> changed);
  void Show(const StabilisationJudgement& judgement, Quantity quantity);

  QLabel* lblStability = nullptr;
  QLabel* lblStabCount = nullptr;
  QSpinBox* SpinStabCount = nullptr;
  QLabel* lblStabInterval = nullptr;
  QSpinBox* SpinStabInterval = nullptr;  // minutes
  QLabel* lblStabLimit = nullptr;
  QDoubleSpinBox* SpinStabLimit = nullptr;  // per cent
  QLabel* lblStabVerdict = nullptr;
  QLabel* lblStabFigures = nullptr;

 private:
  void Present();
  void Keep() const;

  language::Language language_ = language::Language::English;
  format::FormatSettings settings_;
  StabilisationJudgement judgement_;
  Quantity quantity_ = Quantity::Value;
};

}  // namespace chromalyst::store::ui
