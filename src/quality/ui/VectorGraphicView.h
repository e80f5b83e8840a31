#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "colorimetry/Tm30.h"
#include "quality/VectorGraphic.h"

namespace chromalyst::quality {

// The TM-30 colour vector graphic, drawn square in the middle of the widget
// at whatever size it has.
class VectorGraphicView : public QWidget {
  Q_OBJECT

 public:
  explicit VectorGraphicView(QWidget* parent = nullptr);

  // `hueBins`: the text of each hue bin, shown as the tooltip over its
  // sector (none when empty).
  void SetResult(const colorimetry::Tm30Result& tm30, std::vector<std::string> caption,
                 std::vector<std::string> hueBins = {});
  const colorimetry::Tm30Result& Result() const { return tm30_; }

  // The hue bin's text under a point of the widget ("" outside the sectors).
  QString ToolTipAt(QPoint point) const;

  QSize sizeHint() const override { return {420, 420}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  colorimetry::Tm30Result tm30_;
  std::vector<std::string> caption_;
  std::vector<std::string> hueBins_;
};

}  // namespace chromalyst::quality
