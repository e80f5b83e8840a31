#include "shell/StatusPanel.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/Elements.h"
#include "shell/MakerData.h"

namespace chromalyst::shell {

namespace {

void BuildCursorGroup(QWidget* panel, const QFont& font) {
  MakeLabel(panel, QStringLiteral("lblCursorPosStr"), QStringLiteral("Cursor position:"), 15, 4,
            font);
  MakeLabel(panel, QStringLiteral("lblL"), QStringLiteral("x = x,xxx"), 15, 25, font)
      ->setEnabled(false);
  MakeLabel(panel, QStringLiteral("lblF"), QStringLiteral("y = x,xxx"), 15, 40, font)
      ->setEnabled(false);
  MakeLabel(panel, QStringLiteral("lblFotn"), QStringLiteral("ret."), 58, 40, font)->hide();
}

void BuildLinkGroup(QWidget* panel, const QFont& font) {
  MakeLabel(panel, QStringLiteral("lblStatusStr"), QStringLiteral("Connection status:"), 15, 64,
            font);
  // Fixed size: a long status text is cut off rather than running under the
  // port picture.
  FixLabelSize(MakeLabel(panel, QStringLiteral("lblStatus"), QStringLiteral("Search for devices.."),
                         15, 84, ArialPx(16, true), Navy),
               150, 19);
  // One place, three pictures; later siblings are drawn above earlier ones,
  // so black lies above red above green.
  MakePicture(panel, QStringLiteral("ImgGreen"), QStringLiteral(":/icons/led-green.svg"), 135, 20,
              20, 20)
      ->hide();
  MakePicture(panel, QStringLiteral("ImgRed"), QStringLiteral(":/icons/led-red.svg"), 135, 20, 20,
              20)
      ->hide();
  MakePicture(panel, QStringLiteral("ImgBlack"), QStringLiteral(":/icons/led-black.svg"), 135, 20,
              20, 20);
  QLabel* port = MakePicture(panel, QStringLiteral("ImgCOM"), QStringLiteral(":/icons/port.svg"),
                             170, 12, 33, 33);
  port->setCursor(Qt::CrossCursor);
  port->setToolTip(QStringLiteral("СОМ 0"));
  MakeLabel(panel, QStringLiteral("COMLabel"), QStringLiteral("COM"), 218, 27, ArialPx(11, true),
            Navy);
  MakeEdit(panel, QStringLiteral("COMEdit"), QStringLiteral("0"), 249, 24, 25, 24, font, Qt::black);
}

// The selectors ComboBox1 and ComboBox5 themselves belong to the diagram set.
void BuildDiagramCaptions(QWidget* panel, const QFont& font) {
  MakeLabel(panel, QStringLiteral("lblDiagram"), QStringLiteral("Diagram:"), 308, 4, font);
  MakeLabel(panel, QStringLiteral("LblPoss"), QStringLiteral("Possible areas:"), 420, 4, font);
}

void BuildModelGroup(QWidget* panel, const QFont& font) {
  MakeLabel(panel, QStringLiteral("lblModel"), QStringLiteral("RGB Model:"), 200, 64, font);
  MakeLabel(panel, QStringLiteral("lblRefWhite"), QStringLiteral("Ref. White:"), 356, 64, font);
  MakeLabel(panel, QStringLiteral("lblAdMetod"), QStringLiteral("Ad. Metod:"), 435, 64, font);
  MakeLabel(panel, QStringLiteral("lblGamma"), QStringLiteral("Gamma:"), 530, 64, font);

  QComboBox* model = MakeCombo(panel, QStringLiteral("ComboBox4"), 200, 84, 145, 24, font);
  model->setEditable(true);
  model->setInsertPolicy(QComboBox::NoInsert);
  model->addItems(
      {QStringLiteral("Adobe RGB(1998)"), QStringLiteral("CIE 1931 RGB"), QStringLiteral("sRGB")});
  model->setCurrentIndex(1);

  QComboBox* white = MakeCombo(panel, QStringLiteral("ComboBox2"), 356, 84, 75, 24, font);
  white->setEditable(true);
  white->setInsertPolicy(QComboBox::NoInsert);
  white->addItem(QStringLiteral("E"));

  QComboBox* adaptation = MakeCombo(panel, QStringLiteral("ComboBox3"), 435, 84, 89, 24, font);
  adaptation->addItems({QStringLiteral("None"), QStringLiteral("Bradford"),
                        QStringLiteral("CIECAT02"), QStringLiteral("CMCCAT2000"),
                        QStringLiteral("Von Kries"), QStringLiteral("XYZ Scaling"),
                        QStringLiteral("Sharp")});
  adaptation->setEnabled(false);

  MakeLabel(panel, QStringLiteral("lbGamma"), QStringLiteral("2,2"), 540, 85, ArialPx(13, true),
            Navy);
}

void BuildRightGroup(QWidget* panel) {
  QLabel* logo = MakePicture(panel, QStringLiteral("ImgLogo"),
                             QStringLiteral(":/icons/maker-logo.svg"), 596, 4, 85, 57);
  logo->setCursor(Qt::PointingHandCursor);
  logo->setToolTip(MakerName());
  auto* help = new QPushButton(panel);
  help->setObjectName(QStringLiteral("BtnHelp"));
  help->setGeometry(598, 62, 85, 50);
  help->setIcon(QIcon(QStringLiteral(":/icons/help.svg")));
  help->setIconSize(QSize(36, 36));
  help->setCursor(Qt::WhatsThisCursor);
  help->setToolTip(QStringLiteral("Open User's manual"));
}

}  // namespace

QFrame* BuildStatusPanel(QWidget* window) {
  auto* panel = new QFrame(window);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(8, 543, 689, 114);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  const QFont font = ArialPt(8);
  BuildCursorGroup(panel, font);
  BuildLinkGroup(panel, font);
  BuildDiagramCaptions(panel, font);
  BuildModelGroup(panel, font);
  BuildRightGroup(panel);
  KeepLabelsSized(panel);
  return panel;
}

}  // namespace chromalyst::shell
