#include "measurement/ui/WidgetTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/chart/TChartSeries.h"

namespace chromalyst::measurement::ui {

// The setters leave a widget alone when it already shows what it is given:
// at the line rate a steady reading would otherwise repaint every field for
// every frame.
void SetCaption(QLabel* label, const QString& text) {
  if (label->text() == text) return;
  label->setText(text);
  label->adjustSize();
}

void SetFieldText(QLineEdit* field, const QString& text) {
  if (field->text() == text && field->cursorPosition() == 0) return;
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
  if (label->font().pointSize() == points) return;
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
