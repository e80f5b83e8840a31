/*
 * Builds the numbers panel as a group box filled with labels, line edits and buttons at fixed
 * pixel positions, each with its own object name, plus a bare hidden PPFD group. Four shared fonts
 * are built once; Heading, Symbol, Subscript and Field wrap the general builders with those fonts
 * and default colours. Five column builders run left to right, then the buttons, and
 * KeepLabelsSized runs last, once every label exists. The CRI and Open buttons start disabled.
 */
#include "shell/InfoPanel.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

#include "shell/Elements.h"

namespace chromalyst::shell {

namespace {

// Each font is a function-local static, built on first use and shared by every later call.
const QFont& HeadingFont() {
  static const QFont font = ArialPx(12, true);
  return font;
}
const QFont& SymbolFont() {
  static const QFont font = ArialPx(16, true);
  return font;
}
const QFont& SubscriptFont() {
  static const QFont font = ArialPx(15, true);
  return font;
}
const QFont& FieldFont() {
  static const QFont font = ArialPx(13, true);
  return font;
}

// Headings are bold 12 px Arial in purple.
void Heading(QWidget* box, const QString& name, const QString& text, int left, int top) {
  MakeLabel(box, name, text, left, top, HeadingFont(), Purple);
}

QLabel* Symbol(QWidget* box, const QString& name, const QString& text, int left, int top,
               const QColor& colour = Qt::black) {
  return MakeLabel(box, name, text, left, top, SymbolFont(), colour);
}

QLabel* Subscript(QWidget* box, const QString& name, const QString& text, int left, int top) {
  return MakeLabel(box, name, text, left, top, SubscriptFont());
}

// Every field is 24 px high in bold 13 px Arial, navy unless a colour is given; an empty hint
// leaves no tooltip.
QLineEdit* Field(QWidget* box, const QString& name, const QString& text, int left, int top,
                 int width, const QString& hint = {}, const QColor& colour = Navy) {
  QLineEdit* edit = MakeEdit(box, name, text, left, top, width, 24, FieldFont(), colour);
  edit->setToolTip(hint);
  return edit;
}

void BuildPhotometricColumn(QWidget* box) {
  Heading(box, QStringLiteral("lblLumStr"), QStringLiteral("Luminance:"), 5, 20);
  Symbol(box, QStringLiteral("lblLum"), QStringLiteral("L"), 5, 40);
  Field(box, QStringLiteral("EdtLum"), QStringLiteral("0.0"), 25, 40, 81);
  Symbol(box, QStringLiteral("lblcd_m"), QStringLiteral("cd/m"), 111, 40);
  // The squared superscript uses its own bold 13 px serif font and sits 2 px above its unit (38
  // against 40).
  QFont serif(QStringLiteral("MS Serif"));
  serif.setPixelSize(13);
  serif.setBold(true);
  MakeLabel(box, QStringLiteral("lblSquare"), QStringLiteral("2"), 148, 38, serif);
  Symbol(box, QStringLiteral("lblLumfL"), QStringLiteral("L"), 5, 70);
  Field(box, QStringLiteral("EdtLumfL"), QStringLiteral("0.00"), 25, 70, 81);
  Symbol(box, QStringLiteral("lblfL"), QStringLiteral("fL"), 111, 70);

  // Irradiance, shown only for the illuminance head.
  Symbol(box, QStringLiteral("lblIrrad"), QStringLiteral("Ee"), 3, 100)->hide();
  // Hidden together with its labels; its hint is the same as the PPFD fields'.
  Field(box, QStringLiteral("EdtIrrad"), QStringLiteral("0.00"), 25, 100, 81,
        QStringLiteral(">>> click CRI"))
      ->hide();
  Symbol(box, QStringLiteral("lblW_m"), QStringLiteral("W/m"), 111, 100)->hide();
  MakeLabel(box, QStringLiteral("lblSquare2"), QStringLiteral("2"), 145, 98, serif)->hide();
}

void BuildTristimulusColumn(QWidget* box) {
  Heading(box, QStringLiteral("lblCoordXYZStr"), QStringLiteral("Tristimulus values:"), 184, 20);
  // Rows are 30 px apart from top 40: X at 40, Y at 70, Z at 100.
  const char* axes[] = {"X", "Y", "Z"};
  for (int row = 0; row < 3; ++row) {
    const QString axis = QString::fromLatin1(axes[row]);
    const int top = 40 + 30 * row;
    Symbol(box, QStringLiteral("lblCoord") + axis, axis, 170, top);
    Field(box, QStringLiteral("EdtCoord") + axis, QStringLiteral("0"), 190, top, 40,
          QStringLiteral("Tristimulus values ") + axis);
  }
  struct Primary {
    const char* label;
    const char* field;
    const char* symbol;
    QColor colour;
  };
  // Each primary's symbol and its field share the primary's colour; these fields are 44 wide at x
  // 260, beside the 40-wide X, Y, Z fields at 190.
  const Primary primaries[] = {{"lblCoordR", "EdtCoordR", "R", Qt::red},
                               {"lblCoordGG", "EdtCoordG", "G", Green},
                               {"lblCoordB", "EdtCoordB", "B", Qt::blue}};
  for (int row = 0; row < 3; ++row) {
    const Primary& p = primaries[row];
    const int top = 40 + 30 * row;
    Symbol(box, QString::fromLatin1(p.label), QString::fromLatin1(p.symbol), 240, top, p.colour);
    Field(box, QString::fromLatin1(p.field), QStringLiteral("0"), 260, top, 44,
          QStringLiteral("Tristimulus values ") + QString::fromLatin1(p.symbol), p.colour);
  }
}

void BuildChromaticityColumn(QWidget* box) {
  Heading(box, QStringLiteral("lblCoordStr"), QStringLiteral("Chromaticity coordinates:"), 325, 20);
  struct Coordinate {
    const char* label;
    const char* symbol;
    const char* field;
  };
  // Left coordinates start at x 325 and right ones at 405, each field 20 px right of its symbol;
  // e.g. the v' row puts its symbol at 405,70 and EdtV at 425,70.
  const Coordinate left[] = {
      {"lblTrastX", "x", "EdtX"}, {"lblTrastU", "u'", "EdtU"}, {"lblTrastR", "r", "EdtR"}};
  const Coordinate right[] = {
      {"lblTrastY", "y", "EdtY"}, {"lblTrastV", "v'", "EdtV"}, {"lblTrastG", "g", "EdtG"}};
  for (int row = 0; row < 3; ++row) {
    const int top = 40 + 30 * row;
    // Each pair couples a coordinate with the left edge of its symbol, so one loop body places
    // both columns of a row.
    for (const auto& [c, symbolLeft] : {std::pair{left[row], 325}, std::pair{right[row], 405}}) {
      const QString symbol = QString::fromLatin1(c.symbol);
      Symbol(box, QString::fromLatin1(c.label), symbol, symbolLeft, top);
      Field(box, QString::fromLatin1(c.field), QStringLiteral("0.000"), symbolLeft + 20, top, 44,
            QStringLiteral("Chromaticity coordinates ") + symbol);
    }
  }
}

void BuildDominantColumn(QWidget* box) {
  Heading(box, QStringLiteral("lblDomComp"), QStringLiteral("Dominant/Complementary:"), 490, 20);
  // The design writes "l" in the Symbol font; the letter itself is portable.
  MakeLabel(box, QStringLiteral("LblLambdaTxt"), QStringLiteral("λ"), 495, 40, ArialPx(19, true));
  // The subscript sits 8 px lower and 12 px right of its symbol (507,48 against 495,40); the "e"
  // subscript and the Ra and Rall ones follow the same offsets.
  Subscript(box, QStringLiteral("LblDominantm"), QStringLiteral("d"), 507, 48);
  Field(box, QStringLiteral("EdtDominantNM"), QStringLiteral("0"), 520, 40, 44);
  Symbol(box, QStringLiteral("lblnm"), QStringLiteral("nm"), 570, 40);
  Heading(box, QStringLiteral("lblPExc"), QStringLiteral("Excitation purity:"), 495, 70);
  Symbol(box, QStringLiteral("lblPETxt"), QStringLiteral("p"), 495, 90);
  Subscript(box, QStringLiteral("LblExc"), QStringLiteral("e"), 507, 98);
  Field(box, QStringLiteral("EdtPE"), QStringLiteral("0.000"), 520, 90, 44);
}

void BuildTemperatureColumn(QWidget* box) {
  Heading(box, QStringLiteral("lblTcStr"), QStringLiteral("Corr. Colour Temp:"), 655, 20);
  Symbol(box, QStringLiteral("lblTc"), QStringLiteral("Tcc"), 655, 40);
  // Wider than the other fields (113) so the starting text "Is not defined..." fits.
  Field(box, QStringLiteral("EdtTc"), QStringLiteral("Is not defined..."), 684, 40, 113);
  Symbol(box, QStringLiteral("lblK"), QStringLiteral("K"), 804, 40);
  Heading(box, QStringLiteral("LblCRI"), QStringLiteral("Calculator CRI:"), 655, 70);
  Symbol(box, QStringLiteral("LblR"), QStringLiteral("R"), 655, 90);
  Subscript(box, QStringLiteral("Lbla"), QStringLiteral("a"), 667, 98);
  Field(box, QStringLiteral("EdtCRI"), QStringLiteral("0"), 680, 90, 44);
  Symbol(box, QStringLiteral("LblRall"), QStringLiteral("R"), 740, 90);
  Subscript(box, QStringLiteral("Lblall"), QStringLiteral("all"), 752, 98);
  Field(box, QStringLiteral("EdtRall"), QStringLiteral("0"), 770, 90, 44);
}

void BuildButtons(QWidget* box) {
  const QFont font = ArialPx(13, true);
  struct Gamut {
    const char* name;
    const char* caption;
    const char* hint;
    int top;
  };
  // Four gamut buttons of 49 × 25, stacked 24 px apart at x 856, each with its tooltip from this
  // table.
  const Gamut gamut[] = {{"RBtn", "R", "R point", 8},
                         {"GBtn", "G", "G point", 32},
                         {"BBtn", "B", "B point", 56},
                         {"RGBBtn", "RGB", "color gamut", 80}};
  for (const Gamut& g : gamut) {
    MakeButton(box, QString::fromLatin1(g.name), QString::fromLatin1(g.caption), 856, g.top, 49, 25,
               font)
        ->setToolTip(QString::fromLatin1(g.hint));
  }
  // No caption, only the 18 × 18 erase icon from the compiled-in resources.
  QPushButton* clear = MakeButton(box, QStringLiteral("CLRBtn"), {}, 816, 104, 89, 25, font);
  clear->setIcon(QIcon(QStringLiteral(":/icons/erase.svg")));
  clear->setIconSize(QSize(18, 18));
  clear->setToolTip(QStringLiteral("Erase color lines"));

  QPushButton* cri =
      MakeButton(box, QStringLiteral("btnCRI"), QStringLiteral("CRI"), 910, 8, 87, 70, font);
  cri->setToolTip(QStringLiteral("Calculator Colour Rendering Index + PPFD"));
  // Both the CRI and the Open buttons start disabled.
  cri->setEnabled(false);
  QPushButton* open =
      MakeButton(box, QStringLiteral("btnOpen"), QStringLiteral("Open..."), 910, 82, 87, 50, font);
  open->setToolTip(QStringLiteral("Open CRI_KQ.xls"));
  open->setEnabled(false);
}

}  // namespace

QGroupBox* BuildInfoPanel(QWidget* window) {
  auto* box = new QGroupBox(QStringLiteral("Information"), window);
  box->setObjectName(QStringLiteral("GroupBoxInfo"));
  box->setGeometry(8, 408, 1002, 135);
  // Children built by the helpers set their own fonts; this one covers the box's caption.
  box->setFont(ArialPx(12, true));
  // Only the caption is navy; the children carry their own colours.
  box->setStyleSheet(QStringLiteral("QGroupBox#GroupBoxInfo::title { color: #000080; }"));
  BuildPhotometricColumn(box);
  BuildTristimulusColumn(box);
  BuildChromaticityColumn(box);
  BuildDominantColumn(box);
  BuildTemperatureColumn(box);
  BuildButtons(box);
  // Runs after every column so that it reaches every label.
  KeepLabelsSized(box);
  return box;
}

// Only the bare box: no title, fields or captions are made here, and it starts hidden.
QGroupBox* BuildPpfdGroup(QWidget* window) {
  auto* box = new QGroupBox(window);
  box->setObjectName(QStringLiteral("GroupBoxPPFD"));
  box->setGeometry(8, 370, 496, 40);
  box->hide();
  KeepLabelsSized(box);
  return box;
}

}  // namespace chromalyst::shell
