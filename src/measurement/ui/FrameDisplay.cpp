/*
 * Writes one frame's computed results into the widgets and series gathered in DisplayElements.
 * ApplyFrameUpdate is the entry point. Its FrameUpdate marks, through optional members, which
 * steps produced output, and it calls the matching applier for each set member in a fixed order.
 * The appliers copy strings into labels and fields and replace chart points. The two non-widget
 * values, Labk and LbTcc, are written through references into the window-owned DisplayState.
 */
#include "measurement/ui/FrameDisplay.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "measurement/ui/NumbersPanel.h"
#include "measurement/ui/RgbModelGroup.h"
#include "measurement/ui/WidgetTexts.h"
#include "platform/chart/TChart.h"

namespace chromalyst::measurement::ui {
namespace {

// An unset optional leaves the label's current caption as it is.
void SetIfGiven(QLabel* label, const std::optional<std::string>& text) {
  if (text) SetCaption(label, ToQString(*text));
}

// The series' whole content becomes this one point, so each marker shows only the latest reading.
void ReplaceWithPoint(chart::TChartSeries* series, ChartPoint p) {
  ReplacePoints(series, {p});
}

}  // namespace

void ShowPhotometricValues(const DisplayElements& e, const PhotometricView& view, bool& Labk) {
  // The PPFD group and the irradiance row change visibility only when the view sets it; otherwise
  // they keep their last state.
  if (view.ppfdGroupVisible) {
    for (QWidget* w :
         {e.GroupBoxPPFD, static_cast<QWidget*>(e.numbers->lblIrrad),
          static_cast<QWidget*>(e.numbers->EdtIrrad), static_cast<QWidget*>(e.numbers->lblW_m),
          static_cast<QWidget*>(e.numbers->lblSquare2)})
      w->setVisible(*view.ppfdGroupVisible);
  }
  SetIfGiven(e.numbers->lblcd_m, view.lblcd_m);
  if (view.Labk) Labk = *view.Labk;
  SetIfGiven(e.numbers->lblLumStr, view.lblLumStr);
  // The converted-luminance label, field and unit are enabled or disabled together from one flag.
  if (view.convertedEnabled) {
    for (QWidget* w :
         {static_cast<QWidget*>(e.numbers->lblfL), static_cast<QWidget*>(e.numbers->EdtLumfL),
          static_cast<QWidget*>(e.numbers->lblLumfL)})
      w->setEnabled(*view.convertedEnabled);
  }
  SetIfGiven(e.numbers->lblfL, view.lblfL);
  SetIfGiven(e.numbers->lblLum, view.lblLum);
  SetIfGiven(e.numbers->lblLumfL, view.lblLumfL);
  if (view.lblSquareVisible) e.numbers->lblSquare->setVisible(*view.lblSquareVisible);
  if (view.EdtLumfL) SetFieldText(e.numbers->EdtLumfL, ToQString(*view.EdtLumfL));
  // The luminance, chromaticity and tristimulus fields are written on every call. Only the
  // captions, Labk, the squared mark and the converted field above are optional.
  SetFieldText(e.numbers->EdtLum, ToQString(view.EdtLum));
  SetFieldText(e.numbers->EdtX, ToQString(view.EdtX));
  SetFieldText(e.numbers->EdtY, ToQString(view.EdtY));
  SetFieldText(e.numbers->EdtU, ToQString(view.EdtU));
  SetFieldText(e.numbers->EdtV, ToQString(view.EdtV));
  SetFieldText(e.numbers->EdtCoordX, ToQString(view.EdtCoordX));
  SetFieldText(e.numbers->EdtCoordY, ToQString(view.EdtCoordY));
  SetFieldText(e.numbers->EdtCoordZ, ToQString(view.EdtCoordZ));
}

void ConvertToRgb(const DisplayElements& e, const MatrixSelection& selection, const RgbView& view) {
  // The white caption is written on every call; the two combo texts are written only when the
  // selection names them.
  SetCaption(e.lblWhite, ToQString(selection.lblWhite));
  if (selection.ComboBox2) SetComboText(e.rgb->ComboBox2, ToQString(*selection.ComboBox2));
  if (selection.ComboBox3) SetComboText(e.rgb->ComboBox3, ToQString(*selection.ComboBox3));
  SetFieldText(e.numbers->EdtCoordR, ToQString(view.EdtCoordR));
  SetFieldText(e.numbers->EdtCoordG, ToQString(view.EdtCoordG));
  SetFieldText(e.numbers->EdtCoordB, ToQString(view.EdtCoordB));
  SetFieldText(e.numbers->EdtR, ToQString(view.EdtR));
  SetFieldText(e.numbers->EdtG, ToQString(view.EdtG));
}

void ShowTemperature(const DisplayElements& e, const TemperatureView& view, std::string& LbTcc) {
  SetFieldText(e.numbers->EdtTc, ToQString(view.EdtTc));
  if (view.LbTcc) LbTcc = *view.LbTcc;
  // The CRI and Open buttons share one enabled flag from the temperature step.
  e.numbers->btnCRI->setEnabled(view.criButtonsEnabled);
  e.numbers->btnOpen->setEnabled(view.criButtonsEnabled);
}

void ShowTextScreen(const DisplayElements& e, const TextScreenView& view, std::string& LbTcc) {
  // The font size is applied on every text-screen update, even when the view has no lines.
  SetPointSize(e.text.lblLummax, view.lblLummaxFontSize);
  if (view.lines) {
    SetCaption(e.text.lblLummax, ToQString((*view.lines)[0]));
    SetCaption(e.text.lblCoordXmax, ToQString((*view.lines)[1]));
    SetCaption(e.text.lblCoordYmax, ToQString((*view.lines)[2]));
  }
  if (view.BtnModeCaption) e.text.BtnMode->setText(ToQString(*view.BtnModeCaption));
  // When ApplyFrameUpdate also ran ShowTemperature, this later write of LbTcc replaces the
  // temperature step's value.
  if (view.LbTcc) LbTcc = *view.LbTcc;
}

void ShowSpectrum(const DisplayElements& e, const std::vector<ChartPoint>& spectrum) {
  // A spectrum re-enables the save button that ResetDisplay disables.
  e.btnGraph->setEnabled(true);
  ReplacePoints(e.Graph, spectrum);
}

void ShowMeasuredXy(const DisplayElements& e, ChartPoint xy) {
  ReplaceWithPoint(e.Series1, xy);
  ReplaceWithPoint(e.PointSeries3, xy);
  // Series4 and PointSeries4 show the fixed white-point marker alongside the measured point in
  // both diagrams.
  ReplaceWithPoint(e.Series4, measurement::WhitePointMarker);
  ReplaceWithPoint(e.PointSeries4, measurement::WhitePointMarker);
}

void ComputeDominantWavelength(const DisplayElements& e, const DominantView& view) {
  const QString subscript = ToQString(view.subscript);
  // The same subscript goes to the dominant label in both diagrams and to the one in the numbers
  // panel.
  for (QLabel* label : {e.LblDominant, e.LblDominanta, e.numbers->LblDominantm})
    SetCaption(label, subscript);
  if (view.purityLabel) {
    SetCaption(e.LblPurityExc, ToQString(*view.purityLabel));
    SetCaption(e.LblPurityExca, ToQString(*view.purityLabel));
  }
  if (view.EdtPE) SetFieldText(e.numbers->EdtPE, ToQString(*view.EdtPE));
  SetCaption(e.LblDominantNM, ToQString(view.wavelengthLabel));
  SetCaption(e.LblDominantNMa, ToQString(view.wavelengthLabel));
  SetFieldText(e.numbers->EdtDominantNM, ToQString(view.EdtDominantNM));
  // The white-point line is copied into the dominant series of both diagrams.
  ReplacePoints(e.Series6, view.whiteLine);
  ReplacePoints(e.LineSeries4, view.whiteLine);
}

void ClearDominantWhenDark(const DisplayElements& e, const DarkDominantView& view) {
  // A dark frame empties both dominant-line series and writes the dark texts into the labels and
  // fields that ComputeDominantWavelength otherwise fills.
  e.Series6->Clear();
  e.LineSeries4->Clear();
  SetCaption(e.LblDominantNM, ToQString(view.wavelengthLabel));
  SetCaption(e.LblDominantNMa, ToQString(view.wavelengthLabel));
  SetCaption(e.LblPurityExc, ToQString(view.purityLabel));
  SetCaption(e.LblPurityExca, ToQString(view.purityLabel));
  SetFieldText(e.numbers->EdtDominantNM, ToQString(view.EdtDominantNM));
  SetFieldText(e.numbers->EdtPE, ToQString(view.EdtPE));
}

void ApplyFrameUpdate(const DisplayElements& e, const FrameUpdate& u, DisplayState& state) {
  // The mode button's visibility is set on every frame; the steps below run only when their member
  // is set.
  e.text.BtnMode->setVisible(u.BtnModeVisible);
  // Clearing runs before the spectrum step, so a frame that both clears and carries a spectrum
  // ends with the new spectrum shown.
  if (u.clearGraph) e.Graph->Clear();
  if (u.photometric) ShowPhotometricValues(e, *u.photometric, state.Labk);
  // RGB is shown only when both the matrix selection and the RGB values are set; either one alone
  // changes nothing.
  if (u.rgbSelection && u.rgb) ConvertToRgb(e, *u.rgbSelection, *u.rgb);
  // Applied before the text screen, so when both are set, ShowTextScreen's font size is the one
  // that stays.
  if (u.lblLummaxFontSize) SetPointSize(e.text.lblLummax, *u.lblLummaxFontSize);
  // This write of LbTcc is replaced by the text-screen step's when both are set, since that step
  // runs later.
  if (u.temperature) ShowTemperature(e, *u.temperature, state.LbTcc);
  if (u.setComboBox1) SetComboText(e.ComboBox1, QStringLiteral("CIE 1931"));
  if (u.textScreen) ShowTextScreen(e, *u.textScreen, state.LbTcc);
  if (u.spectrum) ShowSpectrum(e, *u.spectrum);
  if (u.rgPoint) ReplaceWithPoint(e.PointSeries2, *u.rgPoint);
  if (u.xyPoint) ShowMeasuredXy(e, *u.xyPoint);
  if (u.dominant) ComputeDominantWavelength(e, *u.dominant);
  // Dark runs after dominant, so a frame that carries both ends with the dark texts and empty
  // dominant lines.
  if (u.dark) ClearDominantWhenDark(e, *u.dark);
  if (u.uvPoint) ReplaceWithPoint(e.PointSeries1, *u.uvPoint);
}

}  // namespace chromalyst::measurement::ui
