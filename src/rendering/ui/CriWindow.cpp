/*
 * Connects the CRI commands to the window. It reads the numbers panel and the RGB model fields as
 * text into a CriInputs. It writes result texts back to their fields, and passes index texts,
 * titles and bars to the CriIndexChart. Pausing, messages, error reports, the workbook choice and
 * desktop opening go through the injected services. The free functions at the end offer a Qt open
 * dialog and the desktop opener.
 */
#include "rendering/ui/CriWindow.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

#include "diagrams/ui/DiagramSet.h"
#include "measurement/ui/NumbersPanel.h"
#include "measurement/ui/RgbModelGroup.h"
#include "platform/Error.h"

namespace chromalyst::rendering::ui {
namespace {

// Each overload takes the text the widget shows; for a combo box that is its current text.
std::string Text(const QLineEdit* e) {
  return e->text().toStdString();
}
std::string Text(const QLabel* e) {
  return e->text().toStdString();
}
std::string Text(const QComboBox* e) {
  return e->currentText().toStdString();
}

}  // namespace

CriWindow::CriWindow(const CriElements& elements, CriIndexChart& chart, SpecialCriState state,
                     std::string& LbTcc1, CriServices services)
    : e_(elements), chart_(chart), state_(state), lbTcc1_(LbTcc1), services_(std::move(services)) {}

void CriWindow::PauseAcquisition() {
  services_.pauseAcquisition();
}

void CriWindow::ResumeAcquisition() {
  services_.resumeAcquisition();
}

// Every field is taken as its displayed text, with no parsing or checking here.
CriInputs CriWindow::Inputs() const {
  const measurement::ui::NumbersPanel& n = e_.numbers;
  const measurement::ui::RgbModelGroup& rgb = e_.rgbModel;
  CriInputs in;
  in.lblLand = state_.lblLand;
  in.ComboBox4 = Text(rgb.ComboBox4);
  in.ComboBox2 = Text(rgb.ComboBox2);
  in.ComboBox3 = Text(rgb.ComboBox3);
  in.lbGamma = Text(rgb.lbGamma);
  in.EdtCoordX = Text(n.EdtCoordX);
  in.EdtCoordY = Text(n.EdtCoordY);
  in.EdtCoordZ = Text(n.EdtCoordZ);
  in.EdtCoordR = Text(n.EdtCoordR);
  in.EdtCoordG = Text(n.EdtCoordG);
  in.EdtCoordB = Text(n.EdtCoordB);
  in.EdtX = Text(n.EdtX);
  in.EdtY = Text(n.EdtY);
  in.EdtU = Text(n.EdtU);
  in.EdtV = Text(n.EdtV);
  in.EdtR = Text(n.EdtR);
  in.EdtG = Text(n.EdtG);
  in.lblLumStr = Text(n.lblLumStr);
  in.EdtLum = Text(n.EdtLum);
  in.EdtLumfL = Text(n.EdtLumfL);
  in.lblcd_m = Text(n.lblcd_m);
  in.EdtTc = Text(n.EdtTc);
  in.EdtDominantNM = Text(n.EdtDominantNM);
  in.EdtPE = Text(n.EdtPE);
  in.measurement = state_.measurement;
  return in;
}

void CriWindow::SetResult(ResultField field, const std::string& text) {
  // LbTcc1 has no widget. Its text goes into the string reference given to the constructor.
  if (field == ResultField::LbTcc1) {
    lbTcc1_ = text;
    return;
  }
  // In the order of ResultField.
  QLineEdit* const fields[] = {e_.numbers.EdtCRI,  e_.numbers.EdtRall, e_.ppfd.EdtPPFDB,
                               e_.ppfd.EdtPPFDG,   e_.ppfd.EdtPPFDR,   e_.ppfd.EdtPPFDPAR,
                               e_.numbers.EdtIrrad};
  // Indexed by the enum's value, so ResultField must list EdtCRI, EdtRall, the four PPFD fields
  // and EdtIrrad as its first seven values, in this order.
  fields[static_cast<std::size_t>(field)]->setText(QString::fromStdString(text));
}

void CriWindow::SetIndex(int number, const std::string& text) {
  chart_.SetIndexText(number, QString::fromStdString(text));
}

// The selector is set to "CRI" first. That puts the per-frame check at rest, so it does not refuse
// the chart that is about to be shown.
void CriWindow::ShowCriIndexChart() {
  chart_.SelectCriText();
  chart_.ShowCriIndexChart();
}

void CriWindow::SetChart5Title(const std::string& title) {
  chart_.SetTitle(QString::fromStdString(title));
}

void CriWindow::FillSpecialCriBars() {
  chart_.FillSpecialCriBars();
}

void CriWindow::ShowMessage(const std::string& text) {
  services_.message(QString::fromStdString(text));
}

void CriWindow::ShowErrorReport(const std::string& text) {
  services_.errorReport(QString::fromStdString(text));
}

std::optional<std::filesystem::path> CriWindow::ChooseWorkbook(
    const std::function<void()>& typeChanged) {
  const std::optional<QString> chosen = services_.chooseWorkbook(typeChanged);
  if (!chosen) return std::nullopt;
  return std::filesystem::path(chosen->toStdString());
}

void CriWindow::OpenWithDesktop(const std::filesystem::path& path) {
  // A false answer means nothing on the desktop handled the file, and it becomes an Error that
  // says so.
  if (!services_.openWithDesktop(QString::fromStdString(path.string()))) {
    throw Error("No program is set up on this desktop to open \"" + path.string() +
                "\"; install a spreadsheet program to view the workbook.");
  }
}

std::optional<QString> ShowWorkbookOpenDialog(QWidget* parent,
                                              const std::function<void()>& typeChanged) {
  // Only an existing file can be picked, and "xls" is the default suffix.
  QFileDialog dialog(parent, QStringLiteral("Открыть XLS-файл"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("xls"));
  dialog.setNameFilters(
      {QStringLiteral("Книга Microsoft Office Excel (*.xls)"), QStringLiteral("Все файлы (*.*)")});
  // Each filter change calls typeChanged while the dialog is still open.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [typeChanged](const QString&) { typeChanged(); });
  // A cancelled dialog, or one accepted with no file selected, gives nothing. Otherwise the result
  // is the first selected file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().front();
}

bool OpenWithDesktopProgram(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace chromalyst::rendering::ui
