// The main window's wiring of the diagram area: cursor read-outs, gamut
// buttons, the start-up drawing, the area judgement and the layout on resize.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "diagrams/ResizeLayout.h"
#include "diagrams/ui/DiagramSet.h"
#include "diagrams/ui/GamutTriangles.h"
#include "measurement/ui/LiveDisplay.h"
#include "measurement/ui/NumbersPanel.h"
#include "platform/format/NumberParse.h"
#include "shell/Dialogs.h"
#include "shell/MainUnit.h"
#include "shell/StatusPanel.h"
#include "store/ui/CaptureBar.h"

namespace chromalyst::shell {
namespace {

// Outer minus client size before the window manager has told it: the
// design's 1032 x 701 window around a 1024 x 674 client area.
const QSize kDesignFrame(8, 27);

}  // namespace

void TMainForm::WireDiagramArea() {
  diagrams_->SetReadoutLabels(statusPanel_->lblL, statusPanel_->lblF, statusPanel_->lblFotn);
  diagrams_->SetSpectrumShown([this] { return state_.lblVisual == "1"; });
  diagrams_->SetFormatSettings(display_->FormatSettings());

  const measurement::ui::NumbersPanel& n = *numbers_;
  const diagrams::GamutButtons buttons{n.RBtn, n.GBtn, n.BBtn, n.RGBBtn, n.CLRBtn};
  diagrams_->SetGamutButtons({n.RBtn, n.GBtn, n.BBtn, n.RGBBtn});
  diagrams::GamutHooks hooks;
  hooks.edtX = [x = n.EdtX] { return x->text(); };
  hooks.edtY = [y = n.EdtY] { return y->text(); };
  hooks.chromaticity = [this] {
    const TMeasurement& m = state_.Frame.measurement;
    return diagrams::XyPoint{m.ChromaX, m.ChromaY};
  };
  hooks.spectrum = [this] {
    const TMeasurement& m = state_.Frame.measurement;
    std::vector<diagrams::XyPoint> points;
    for (std::size_t i = 0; i < std::size_t(SpectrumPointCount); ++i) {
      points.push_back({m.SpectrumWavelength[i], m.SpectrumValue[i]});
    }
    return points;
  };
  hooks.errorBox = [this](const QString& text) {
    dialogs_.Message(this, ApplicationTitle, text, DialogIcon::Error, DialogButtons::OkCancel);
  };
  hooks.discardUnreadInput = [this] { comPort_->PurgeInput(); };
  hooks.holdTimers = [this] { link_->PauseAcquisition(); };
  hooks.releaseTimers = [this] { link_->ResumeAcquisition(); };
  hooks.runHandler = [this](const std::function<void()>& handler) { RunHandler(handler); };
  hooks.formatSettings = [this] { return display_->FormatSettings(); };
  new diagrams::GamutTriangles(*diagrams_, buttons, std::move(hooks));

  // The window's own controls that the layout pass moves; the diagram set
  // moves its charts and their labels itself.
  const measurement::ui::DisplayElements& e = display_->Elements();
  using E = diagrams::LayoutElement;
  layoutWidgets_ = {
      {E::GroupBoxPPFD, ppfdGroup_},
      {E::GroupBoxInfo, numbers_},
      {E::Panel1, statusPanel_},
      {E::ImgLogo, statusPanel_->ImgLogo},
      {E::BtnHelp, statusPanel_->BtnHelp},
      {E::btnOpen, n.btnOpen},
      {E::btnCRI, n.btnCRI},
      {E::RBtn, n.RBtn},
      {E::GBtn, n.GBtn},
      {E::BBtn, n.BBtn},
      {E::RGBBtn, n.RGBBtn},
      {E::CLRBtn, n.CLRBtn},
      {E::btnTable, buttons_.btnTable},
      {E::btnGraph, buttons_.btnGraph},
      {E::btnExcel, buttons_.btnExcel},
      {E::BitBtn1, buttons_.BitBtn1},
      {E::BtnPrtSc, buttons_.BtnPrtSc},
      {E::lblLummax, e.text.lblLummax},
      {E::lblCoordXmax, e.text.lblCoordXmax},
      {E::lblCoordYmax, e.text.lblCoordYmax},
  };
  KeepMinimumSize();
}

void TMainForm::DrawStartDiagrams() {
  diagrams_->ApplyStartStandard();
  display_->FillLocusTable();
  // Rows 1..65 of StrGDominant, read back as the grid holds them.
  const format::FormatSettings settings = display_->FormatSettings();
  std::vector<diagrams::XyPoint> rows;
  for (std::size_t row = 1; row <= 65; ++row) {
    rows.push_back({format::ParseFloat(state_.Frame.locus[row][1], settings),
                    format::ParseFloat(state_.Frame.locus[row][2], settings)});
  }
  diagrams_->DrawLocusOverlays(rows);
}

void TMainForm::JudgeMeasuredPoint(bool good) {
  if (!good) return;
  const TMeasurement& m = state_.Frame.measurement;
  if (m.ChromaX == 0 && m.ChromaY == 0) {
    diagrams_->ShowAreaJudgement(std::nullopt);  // dark: nothing to judge
  } else {
    diagrams_->ShowAreaJudgement(diagrams::XyPoint{m.ChromaX, m.ChromaY});
  }
}

void TMainForm::KeepMinimumSize() {
  // The window manager refuses smaller sizes for us; FormCanResize says the
  // same for the sizes that reach the window.
  const QSize frame = isVisible() ? frameGeometry().size() - size() : kDesignFrame;
  setMinimumSize(diagrams::kMinimumWindowWidth - frame.width(),
                 diagrams::kMinimumWindowHeight - frame.height());
}

bool TMainForm::FormCanResize(int outerWidth, int outerHeight) {
  if (!diagrams::AcceptsWindowSize(outerWidth, outerHeight)) return false;
  LayOut();
  return true;
}

void TMainForm::LayOut() {
  // The layout rules fill the window above the capture bar.
  captureBar_->setGeometry(0, ContentHeight(), width(), store::ui::CaptureBar::kHeight);
  const std::vector<diagrams::Placement> pass = diagrams::LayoutPass(
      {width(), ContentHeight(), state_.Frame.measurement.Cct == 0, diagrams_->Lbl1931aLeft()});
  diagrams_->ApplyLayout(pass);
  diagrams::ApplyPlacements(pass, layoutWidgets_);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  KeepMinimumSize();
  const QSize frame = isVisible() ? frameGeometry().size() - size() : kDesignFrame;
  FormCanResize(width() + frame.width(), height() + frame.height());
}

}  // namespace chromalyst::shell
