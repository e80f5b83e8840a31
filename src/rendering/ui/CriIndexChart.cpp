/*
 * Drives the Special CRI chart of the diagram set. It sets the chart title from the measurement's
 * CCT. It copies the 16 index fields as whole numbers into the shared SpecialCriValues and into
 * the bars of Series96. Check runs per frame: it either refreshes the chart or sends the selector
 * back to CIE 1931. It compares the CCT of the latest frame with that of the last calculation, and
 * wipes the indices only when they differ by more than 19 K.
 */
#include "rendering/ui/CriIndexChart.h"

#include <QComboBox>
#include <QLineEdit>
#include <cstdlib>

#include "diagrams/ui/DiagramSet.h"
#include "platform/chart/TBarSeries.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/NumberParse.h"
#include "rendering/CriCommands.h"

namespace chromalyst::rendering::ui {
namespace {

constexpr int kIndices = 16;  // R1..R15, Ra

}  // namespace

CriIndexChart::CriIndexChart(diagrams::DiagramSet& diagrams, QLineEdit* EdtCRI, QLineEdit* EdtRall,
                             SpecialCriState state, std::function<void()> refusalDialog)
    : diagrams_(diagrams),
      edtCri_(EdtCRI),
      edtRall_(EdtRall),
      state_(state),
      refusalDialog_(std::move(refusalDialog)) {}

QString CriIndexChart::CctTitle() const {
  return QString::fromStdString(rendering::CctTitle(state_.measurement.Cct, state_.lblLand));
}

void CriIndexChart::SetTitle(const QString& title) {
  diagrams_.Chart5()->SetTitle(title);
}

void CriIndexChart::SetIndexText(int number, const QString& text) {
  diagrams_.CriField(number)->setText(text);
}

void CriIndexChart::SelectCriText() {
  diagrams_.ComboBox1()->setEditText(QStringLiteral("CRI"));
}

void CriIndexChart::ShowCriIndexChart() {
  SetTitle(CctTitle());
  diagrams_.ShowSpecialCriPanel();
  diagrams_.Series(diagrams::SeriesId::Series96)->Clear();
}

void CriIndexChart::FillSpecialCriBars() {
  std::array<std::int32_t, kIndices> values{};
  for (int k = 1; k <= kIndices; ++k) {
    // All 16 fields are parsed before anything is stored. A text that throws therefore leaves the
    // old bars and SpecialCriValues as they were.
    values[k - 1] = format::ParseInt32(diagrams_.CriField(k)->text().toStdString());
  }
  chart::TChartSeries* bars = diagrams_.Series(diagrams::SeriesId::Series96);
  bars->Clear();
  for (int k = 1; k <= kIndices; ++k) {
    // Stored in fixed point: an index of 87 becomes 87 × format::FixedPointScale.
    state_.SpecialCriValues[k - 1] = std::int64_t{values[k - 1]} * format::FixedPointScale;
    bars->AddXY(k, values[k - 1]);
  }
}

bool CriIndexChart::Check() {
  // Whole numbers of any size the frame's CCT field holds (up to 2^32 - 1).
  const std::int64_t latest = format::ParseInt64(state_.LbTcc);
  const std::int64_t calculated = format::ParseInt64(state_.LbTcc1);
  // Only the exact text "0" means no indices. The chart is refused without wiping anything.
  if (edtCri_->text() == QLatin1String("0")) {
    Refuse(false);
    return false;
  }
  // A difference of 20 K or more means the shown indices belong to other light. For example, 5600
  // against 5620 refuses and wipes, while 5600 against 5619 passes.
  if (std::abs(latest - calculated) > 19) {
    Refuse(true);
    return false;
  }
  // The diagram set shows the panel once the check has accepted.
  SetTitle(CctTitle());
  FillSpecialCriBars();
  return true;
}

// The selector goes back to "CIE 1931" before the dialog is shown. With reset, the CRI field, the
// Rall field and all 16 index fields read "0", and the bars are emptied.
void CriIndexChart::Refuse(bool reset) {
  QComboBox* selector = diagrams_.ComboBox1();
  selector->setEditText(QStringLiteral("CIE 1931"));
  selector->setCurrentIndex(0);
  if (refusalDialog_) refusalDialog_();
  SetTitle(kCctNotDefinedTitle);
  if (!reset) return;
  edtCri_->setText(QStringLiteral("0"));
  edtRall_->setText(QStringLiteral("0"));
  for (int k = 1; k <= kIndices; ++k) diagrams_.CriField(k)->setText(QStringLiteral("0"));
  diagrams_.Series(diagrams::SeriesId::Series96)->Clear();
}

}  // namespace chromalyst::rendering::ui
