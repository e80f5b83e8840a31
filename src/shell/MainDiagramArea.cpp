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
#include "platform/format/NumberParse.h"
#include "shell/Dialogs.h"
#include "shell/MainUnit.h"

namespace chromalyst::shell {
namespace {

// Outer minus client size before the window manager has told it: the
// design's 1032 x 701 window around a 1024 x 674 client area.
const QSize kDesignFrame(8, 27);

}  // namespace

void TMainForm::WireDiagramArea() {
  diagrams_->SetReadoutLabels(Element<QLabel>("lblL"), Element<QLabel>("lblF"),
                              Element<QLabel>("lblFotn"));
  diagrams_->SetSpectrumShown([this] { return state_.lblVisual == "1"; });
  diagrams_->SetFormatSettings(display_->FormatSettings());

  const diagrams::GamutButtons buttons{Element<QPushButton>("RBtn"), Element<QPushButton>("GBtn"),
                                       Element<QPushButton>("BBtn"), Element<QPushButton>("RGBBtn"),
                                       Element<QPushButton>("CLRBtn")};
  diagrams_->SetGamutButtons({buttons.RBtn, buttons.GBtn, buttons.BBtn, buttons.RGBBtn});
  diagrams::GamutHooks hooks;
  const measurement::ui::DisplayElements& e = display_->Elements();
  hooks.edtX = [x = e.EdtX] { return x->text(); };
  hooks.edtY = [y = e.EdtY] { return y->text(); };
  hooks.chromaticity = [this] {
    const TMeasurement& m = state_.Frame.measurement;
    return diagrams::XyPoint{m.ChromaX, m.ChromaY};
  };
  hooks.spectrum = [this] {
    const TMeasurement& m = state_.Frame.measurement;
    std::vector<diagrams::XyPoint> points;
    for (int i = 0; i < SpectrumPointCount; ++i) {
      points.push_back({m.SpectrumWavelength[std::size_t(i)], m.SpectrumValue[std::size_t(i)]});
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
  for (const char* name : {"GroupBoxPPFD", "GroupBoxInfo", "Panel1", "ImgLogo", "BtnHelp",
                           "btnOpen", "btnCRI", "RBtn", "GBtn", "BBtn", "RGBBtn", "CLRBtn",
                           "btnTable", "btnGraph", "btnExcel", "BitBtn1", "BtnPrtSc"}) {
    layoutWidgets_.push_back({QString::fromLatin1(name), Element<QWidget>(name)});
  }
  layoutWidgets_.push_back({QStringLiteral("lblLummax"), e.lblLummax});
  layoutWidgets_.push_back({QStringLiteral("lblCoordXmax"), e.lblCoordXmax});
  layoutWidgets_.push_back({QStringLiteral("lblCoordYmax"), e.lblCoordYmax});
  KeepMinimumSize();
}

void TMainForm::DrawStartDiagrams() {
  diagrams_->ApplyStartStandard();
  const format::FormatSettings settings = display_->FormatSettings();
  state_.Frame.locus = measurement::BuildLocusTable(settings);
  // Rows 1..65 of StrGDominant, read back as the grid holds them.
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
  const std::vector<diagrams::Placement> pass =
      diagrams::LayoutPass({width(), height(), Element<QGroupBox>("GroupBoxInfo")->y(),
                            state_.Frame.measurement.Cct == 0, diagrams_->Lbl1931aLeft()});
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
