#include "measurement/ui/WidgetTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/chart/TChartSeries.h"

namespace chromalyst::measurement::ui {

void SetCaption(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

void SetFieldText(QLineEdit* field, const QString& text) {
  field->setText(text);
  field->setCursorPosition(0);
}

void SetComboText(QComboBox* combo, const QString& text) {
  // Choosing the item also replaces a text typed over it.
  const int index = combo->findText(text, Qt::MatchExactly);
  if (index >= 0)
    combo->setCurrentIndex(index);
  else if (combo->isEditable())
    combo->setEditText(text);
}

void SetPointSize(QLabel* label, int points) {
  QFont font = label->font();
  font.setPointSize(points);
  label->setFont(font);
  label->adjustSize();
}

void ReplacePoints(chart::TChartSeries* series, const std::vector<ChartPoint>& points) {
  series->Clear();
  for (const ChartPoint& p : points) series->AddXY(p.x, p.y);
}

}  // namespace chromalyst::measurement::ui
