/*
 * Builds the widgets a LiveDisplay writes to under one parent window that is never shown, and
 * gives tests ways to feed it frames and read back what it wrote. The constructor wires the
 * numbers panel, the RGB model group, the PPFD group and the diagram set into the display together
 * with the fields of `state`. Frames go in through Push, either as fields encoded first or as a
 * raw body. Results come out by object name through Find, Text and Points, or through AxesShown
 * for the chart.
 */
#include "LiveDisplayFixture.h"
#include "diagrams/DiagramFind.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <sstream>

#include <QPushButton>

#include "diagrams/ui/DiagramSet.h"
#include "measurement/ui/NumbersPanel.h"
#include "platform/chart/TChart.h"

namespace chromalyst::measurement::ui::testing {

FrameFields RedLuminance() {
  FrameFields f;
  f.kind = 0;
  f.x = 2000;
  f.y = 1000;
  f.z = 500;
  f.chromaX = 6400;
  f.chromaY = 3300;
  f.chromaU = 4507;
  f.chromaV = 5229;
  f.photometricTenths = 99991;
  for (std::size_t i = 0; i < SpectrumPointCount; ++i) {
    // Point i sits at 7800 − 50·i tenths, so the first is 780.0 nm and each later one is 5.0 nm
    // lower, while values rise by 100 per point.
    f.wavelengthTenths[i] = static_cast<std::uint16_t>(7800 - 50 * i);
    f.valueTenThousandths[i] = static_cast<std::uint16_t>(100 * i);
  }
  f.cct = 2000;
  return f;
}

FrameBody BadChecksum(const FrameFields& fields) {
  FrameBody body = EncodeFrameBody(fields);
  // One added to the encoded checksum byte leaves every other byte intact; a byte of 255 wraps to
  // 0.
  body[ChecksumOffset] = static_cast<std::uint8_t>(body[ChecksumOffset] + 1);
  return body;
}

LiveDisplayTest::LiveDisplayTest() {
  // As the main window places them.
  QWidget* ppfd = BuildPpfdGroup(&window);
  auto* numbers = new NumbersPanel(&window);
  auto* panel = new QWidget(&window);
  panel->setGeometry(8, 543, 689, 114);
  rgb = std::make_unique<RgbModelGroup>(panel);
  auto* lblFotn = new QLabel(QStringLiteral("ret."), panel);
  lblFotn->setObjectName(QStringLiteral("lblFotn"));
  lblFotn->hide();
  auto* btnGraph = new QPushButton(QStringLiteral("Save diagram"), &window);
  btnGraph->setObjectName(QStringLiteral("btnGraph"));
  btnGraph->setEnabled(false);
  diagrams = new diagrams::DiagramSet(&window, panel);
  // Tests read state.lblVisual and state.lblMode after display calls and see the display's
  // changes, so the DisplayState built here refers to the fields of `state`.
  display = std::make_unique<LiveDisplay>(
      &window, *numbers, *rgb, ppfd, ViewSwitchTargets{btnGraph, lblFotn}, *diagrams,
      DisplayState{state.lblVisual, state.lblMode, state.lblLand, state.Labk, state.LbTcc,
                   state.Frame});
  // The '.' separator is what the Edt fields show, e.g. EdtLum "0.0" after a reset.
  display->SetFormatSettings({'.'});
  display->FillLocusTable();
}

bool LiveDisplayTest::Push(const FrameFields& fields) {
  return Push(EncodeFrameBody(fields));
}

bool LiveDisplayTest::Push(const FrameBody& body) {
  // The result says whether the display took the body; tests assert it where the frame must be
  // accepted.
  return display->OnFrameBody(body, true);
}

QString LiveDisplayTest::Text(const char* name) const {
  QWidget* element = Find(name);
  // The casts are tried in this order, and a QPushButton answers to the button case. A widget of
  // none of these kinds, or a name Find did not resolve, fails the test and yields an empty
  // string.
  if (auto* label = qobject_cast<QLabel*>(element)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(element)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(element)) return button->text();
  if (auto* combo = qobject_cast<QComboBox*>(element)) return combo->currentText();
  ADD_FAILURE() << name << " has no text";
  return {};
}

std::string LiveDisplayTest::Points(const char* series) const {
  auto* s = diagrams::FindSeries(*diagrams, QString::fromLatin1(series));
  // A missing series fails the check and returns "", the same text as a series with no points.
  EXPECT_NE(s, nullptr) << series;
  if (s == nullptr) return {};
  std::ostringstream out;
  // For example, a point at 500 and 0.5 is written as "(500;0.5)".
  for (const chart::ChartPoint& p : s->Points()) out << '(' << p.x << ';' << p.y << ')';
  return out.str();
}

void LiveDisplayTest::SelectDiagram(const char* text) {
  (*diagrams).ComboBox1()->setEditText(QString::fromLatin1(text));
}

void LiveDisplayTest::ExpectTexts(std::initializer_list<Expected> expected) const {
  for (const Expected& e : expected) EXPECT_EQ(Text(e.name), QString::fromUtf8(e.text)) << e.name;
}

bool LiveDisplayTest::AxesShown() const {
  const chart::TChart* chart = (*diagrams).Chart();
  // Comparing the two axes makes a chart with one axis shown and one hidden fail here instead of
  // passing on the left axis alone.
  EXPECT_EQ(chart->LeftAxis().Visible(), chart->BottomAxis().Visible());
  return chart->LeftAxis().Visible();
}

}  // namespace chromalyst::measurement::ui::testing
