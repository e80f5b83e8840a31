/*
 * Builds the fixed-size raised panel at the bottom of the main window: a cursor-position readout,
 * captions for the diagram selectors, and the maker's logo with a help button. Each child is
 * placed at an absolute pixel position inside the panel. KeepLabelsSized runs only after all the
 * children exist.
 */
#include "shell/StatusPanel.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "shell/Elements.h"
#include "shell/MakerData.h"

namespace chromalyst::shell {

StatusPanel::StatusPanel(QWidget* window) : QFrame(window) {
  setObjectName(QStringLiteral("Panel1"));
  // Absolute position and size in window coordinates; the panel does not follow a layout.
  setGeometry(8, 543, 689, 114);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  const QFont font = ArialPt(8);
  BuildCursorGroup(font);
  BuildDiagramCaptions(font);
  BuildRightGroup();
  KeepLabelsSized(this);
}

void StatusPanel::BuildCursorGroup(const QFont& font) {
  lblCursorPosStr = MakeLabel(this, QStringLiteral("lblCursorPosStr"),
                              QStringLiteral("Cursor position:"), 15, 4, font);
  const QFont readout = ArialPx(16, true);
  // The readouts start disabled, showing placeholder text.
  lblL = MakeLabel(this, QStringLiteral("lblL"), QStringLiteral("x = x,xxx"), 15, 25, readout);
  lblL->setEnabled(false);
  lblF = MakeLabel(this, QStringLiteral("lblF"), QStringLiteral("y = x,xxx"), 15, 40, readout);
  lblF->setEnabled(false);
  lblFotn = MakeLabel(this, QStringLiteral("lblFotn"), QStringLiteral("ret."), 58, 40, font);
  // Created but hidden, so it takes no space until something shows it.
  lblFotn->hide();
}

// The selectors ComboBox1 and ComboBox5 themselves belong to the diagram set.
void StatusPanel::BuildDiagramCaptions(const QFont& font) {
  lblDiagram =
      MakeLabel(this, QStringLiteral("lblDiagram"), QStringLiteral("Diagram:"), 308, 4, font);
  LblPoss =
      MakeLabel(this, QStringLiteral("LblPoss"), QStringLiteral("Possible areas:"), 420, 4, font);
}

void StatusPanel::BuildRightGroup() {
  ImgLogo = MakePicture(this, QStringLiteral("ImgLogo"), QStringLiteral(":/icons/maker-logo.svg"),
                        596, 4, 85, 57);
  ImgLogo->setCursor(Qt::PointingHandCursor);
  // The tooltip text comes from the built-in maker data, so it is the same in either language.
  ImgLogo->setToolTip(MakerName());
  BtnHelp = new QPushButton(this);
  BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
  BtnHelp->setGeometry(598, 62, 85, 50);
  BtnHelp->setIcon(QIcon(QStringLiteral(":/icons/help.svg")));
  // A 36-pixel icon fits inside the 85 by 50 button.
  BtnHelp->setIconSize(QSize(36, 36));
  BtnHelp->setCursor(Qt::WhatsThisCursor);
  BtnHelp->setToolTip(QStringLiteral("Open User's manual"));
}

}  // namespace chromalyst::shell
