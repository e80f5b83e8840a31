/*
 * Copies the current texts of the main window's selectors, labels and CRI fields into
 * ReportWindowTexts, and resets the CRI results to "0" with their chart series emptied.
 */
#include "export/ui/ReportElements.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/chart/TChartSeries.h"

namespace chromalyst::exporting::ui {

void ReadReportElements(const ReportElements& e, ReportWindowTexts& t) {
  t.ComboBox4 = e.ComboBox4->currentText().toStdString();
  t.ComboBox2 = e.ComboBox2->currentText().toStdString();
  t.ComboBox3 = e.ComboBox3->currentText().toStdString();
  t.lbGamma = e.lbGamma->text().toStdString();
  t.captions = {e.lblLumStr->text().toStdString(), e.lblLum->text().toStdString(),
                e.lblcd_m->text().toStdString(), e.lblLumfL->text().toStdString(),
                e.lblfL->text().toStdString()};
  t.EdtCRI = e.EdtCRI->text().toStdString();
  t.EdtRall = e.EdtRall->text().toStdString();
  // The loop follows RLb's size and indexes criFields with the same i, so RLb must not hold more
  // entries than criFields.
  for (std::size_t i = 0; i < t.RLb.size(); ++i) t.RLb[i] = e.criFields[i]->text().toStdString();
}

void ClearCriResults(const ReportElements& e) {
  const QString zero = QStringLiteral("0");
  e.EdtCRI->setText(zero);
  e.EdtRall->setText(zero);
  for (QLineEdit* field : e.criFields) field->setText(zero);
  e.Series96->Clear();
}

}  // namespace chromalyst::exporting::ui
