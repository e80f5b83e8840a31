#pragma once

#include <QString>
#include <string>
#include <vector>

#include "measurement/DominantWavelength.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace chromalyst::chart {
class TChartSeries;
}

namespace chromalyst::measurement::ui {

// Texts of the pure layer are UTF-8.
inline QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}

// A label's caption; the label keeps fitting its text.
void SetCaption(QLabel* label, const QString& text);
// An edit field's text, shown from its start like a field that was typed in.
void SetFieldText(QLineEdit* field, const QString& text);
// The text of a selector: its item when it has one of that text; an editable
// selector shows the text in any case.
void SetComboText(QComboBox* combo, const QString& text);
void SetPointSize(QLabel* label, int points);
// Empties the series and adds the points (the series keeps them sorted by x).
void ReplacePoints(chart::TChartSeries* series, const std::vector<ChartPoint>& points);

}  // namespace chromalyst::measurement::ui
