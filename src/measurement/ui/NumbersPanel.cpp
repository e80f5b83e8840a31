/*
 * Builds the Information group box of the main window at fixed pixel positions. It has five
 * columns of headings, symbols and number fields: photometric, tristimulus with RGB, chromaticity,
 * dominant wavelength, and temperature with CRI. A block of buttons sits on the right. The
 * constructor sets the caption palette and creates the shared field style, then calls the column
 * builders in turn. The builders store the widgets the display writes into members; labels the
 * display never changes are created without being kept. BuildPpfdGroup makes a separate, hidden
 * group box on the window.
 */
#include "measurement/ui/NumbersPanel.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "platform/widgets/KeptPanelStyle.h"
#include "platform/widgets/WidgetBuilders.h"

namespace chromalyst::measurement::ui {

namespace {

using widgets::ArialPx;
using widgets::MakeButton;
using widgets::MakeEdit;
using widgets::MakeLabel;

// Each font is built on first use and then shared by every label of that kind.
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

// Column headings use 12-pixel bold Arial in purple.
QLabel* Heading(QWidget* box, const QString& name, const QString& text, int left, int top) {
  return MakeLabel(box, name, text, left, top, HeadingFont(), widgets::Purple);
}

// Unit and quantity symbols use 16-pixel bold Arial, black unless a colour is given.
QLabel* Symbol(QWidget* box, const QString& name, const QString& text, int left, int top,
               const QColor& colour = Qt::black) {
  return MakeLabel(box, name, text, left, top, SymbolFont(), colour);
}

QLabel* Subscript(QWidget* box, const QString& name, const QString& text, int left, int top) {
  return MakeLabel(box, name, text, left, top, SubscriptFont());
}

QLineEdit* Field(NumbersPanel* box, const QString& name, const QString& text, int left, int top,
                 int width, const QString& hint = {}, const QColor& colour = widgets::Navy) {
  // Every field is 24 pixels high with 13-pixel bold Arial. Callers choose the width and colour,
  // navy by default.
  QLineEdit* edit = MakeEdit(box, name, text, left, top, width, 24, FieldFont(), colour);
  // With no hint given, the tooltip is set to an empty string.
  edit->setToolTip(hint);
  // Filled with the box's colour around the rounded frame, the field counts
  // as opaque: a new reading repaints the field alone, not the box and the
  // window under it.
  edit->setBackgroundRole(QPalette::Window);
  edit->setAutoFillBackground(true);
  // All fields share the box's one style object, so fieldStyle_ must exist before any builder
  // runs, as the constructor ensures.
  edit->setStyle(box->FieldStyle());
  return edit;
}

}  // namespace

NumbersPanel::NumbersPanel(QWidget* window) : QGroupBox(QStringLiteral("Information"), window) {
  setObjectName(QStringLiteral("GroupBoxInfo"));
  setGeometry(8, 408, 1002, 135);
  setFont(ArialPx(12, true));
  // Created before the builders because Field hands it to every line edit.
  fieldStyle_ = new widgets::KeptPanelStyle(this);
  // Only the caption is navy; the labels and fields carry their own colours
  // and the buttons use the button text colour. A style sheet would do the
  // same but turns every field into a see-through one that repaints the box
  // and the window under it for each new reading.
  QPalette caption = palette();
  // Only the active and inactive colour groups are changed; the disabled group keeps the palette's
  // own colours.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
      caption.setColor(group, role, widgets::Navy);
  setPalette(caption);
  BuildPhotometricColumn();
  BuildTristimulusColumn();
  BuildChromaticityColumn();
  BuildDominantColumn();
  BuildTemperatureColumn();
  BuildButtons();
  // Called after all the builders, so every label they created exists when it runs.
  widgets::KeepLabelsSized(this);
}

void NumbersPanel::BuildPhotometricColumn() {
  lblLumStr = Heading(this, QStringLiteral("lblLumStr"), QStringLiteral("Luminance:"), 5, 20);
  lblLum = Symbol(this, QStringLiteral("lblLum"), QStringLiteral("L"), 5, 40);
  EdtLum = Field(this, QStringLiteral("EdtLum"), QStringLiteral("0.0"), 25, 40, 81);
  lblcd_m = Symbol(this, QStringLiteral("lblcd_m"), QStringLiteral("cd/m"), 111, 40);
  QFont serif(QStringLiteral("MS Serif"));
  serif.setPixelSize(13);
  serif.setBold(true);
  // The squared mark is a 2 in 13-pixel bold serif, set 2 pixels above the symbol row to sit
  // raised after cd/m.
  lblSquare = MakeLabel(this, QStringLiteral("lblSquare"), QStringLiteral("2"), 148, 38, serif);
  lblLumfL = Symbol(this, QStringLiteral("lblLumfL"), QStringLiteral("L"), 5, 70);
  EdtLumfL = Field(this, QStringLiteral("EdtLumfL"), QStringLiteral("0.00"), 25, 70, 81);
  lblfL = Symbol(this, QStringLiteral("lblfL"), QStringLiteral("fL"), 111, 70);

  // Irradiance, shown only for the illuminance head.
  lblIrrad = Symbol(this, QStringLiteral("lblIrrad"), QStringLiteral("Ee"), 3, 100);
  // The hint points the user at the CRI button for this value.
  EdtIrrad = Field(this, QStringLiteral("EdtIrrad"), QStringLiteral("0.00"), 25, 100, 81,
                   QStringLiteral(">>> click CRI"));
  lblW_m = Symbol(this, QStringLiteral("lblW_m"), QStringLiteral("W/m"), 111, 100);
  lblSquare2 = MakeLabel(this, QStringLiteral("lblSquare2"), QStringLiteral("2"), 145, 98, serif);
  // Hidden at start; ShowPhotometricValues shows or hides these four together with the PPFD group.
  for (QWidget* hidden : {static_cast<QWidget*>(lblIrrad), static_cast<QWidget*>(EdtIrrad),
                          static_cast<QWidget*>(lblW_m), static_cast<QWidget*>(lblSquare2)})
    hidden->hide();
}

void NumbersPanel::BuildTristimulusColumn() {
  lblCoordXYZStr = Heading(this, QStringLiteral("lblCoordXYZStr"),
                           QStringLiteral("Tristimulus values:"), 184, 20);
  QLineEdit** xyz[] = {&EdtCoordX, &EdtCoordY, &EdtCoordZ};
  const char* axes[] = {"X", "Y", "Z"};
  for (int row = 0; row < 3; ++row) {
    const QString axis = QString::fromLatin1(axes[row]);
    // Rows start at 40 and are 30 pixels apart, giving 40, 70 and 100, as in the other columns.
    const int top = 40 + 30 * row;
    // The symbol labels are not kept. Only the fields are stored, through the pointer table above.
    Symbol(this, QStringLiteral("lblCoord") + axis, axis, 170, top);
    *xyz[row] = Field(this, QStringLiteral("EdtCoord") + axis, QStringLiteral("0"), 190, top, 40,
                      QStringLiteral("Tristimulus values ") + axis);
  }
  struct Primary {
    const char* label;
    const char* field;
    const char* symbol;
    QColor colour;
    QLineEdit** member;
  };
  // Each RGB symbol and field is drawn in its primary's colour. The green symbol's object name is
  // lblCoordGG, as it stands.
  const Primary primaries[] = {{"lblCoordR", "EdtCoordR", "R", Qt::red, &EdtCoordR},
                               {"lblCoordGG", "EdtCoordG", "G", widgets::Green, &EdtCoordG},
                               {"lblCoordB", "EdtCoordB", "B", Qt::blue, &EdtCoordB}};
  for (int row = 0; row < 3; ++row) {
    const Primary& p = primaries[row];
    const int top = 40 + 30 * row;
    // The RGB symbols sit at x 240 and their 44-pixel fields at 260, on the same rows as X, Y and
    // Z.
    Symbol(this, QString::fromLatin1(p.label), QString::fromLatin1(p.symbol), 240, top, p.colour);
    *p.member =
        Field(this, QString::fromLatin1(p.field), QStringLiteral("0"), 260, top, 44,
              QStringLiteral("Tristimulus values ") + QString::fromLatin1(p.symbol), p.colour);
  }
}

void NumbersPanel::BuildChromaticityColumn() {
  lblCoordStr = Heading(this, QStringLiteral("lblCoordStr"),
                        QStringLiteral("Chromaticity coordinates:"), 325, 20);
  struct Coordinate {
    const char* label;
    const char* symbol;
    const char* field;
    QLineEdit** member;
  };
  const Coordinate left[] = {{"lblTrastX", "x", "EdtX", &EdtX},
                             {"lblTrastU", "u'", "EdtU", &EdtU},
                             {"lblTrastR", "r", "EdtR", &EdtR}};
  const Coordinate right[] = {{"lblTrastY", "y", "EdtY", &EdtY},
                              {"lblTrastV", "v'", "EdtV", &EdtV},
                              {"lblTrastG", "g", "EdtG", &EdtG}};
  for (int row = 0; row < 3; ++row) {
    const int top = 40 + 30 * row;
    // Each row places the left coordinate's symbol at 325 and the right one's at 405, each field
    // 20 pixels to the right of its symbol. Row 1 gives u' at 325 with EdtU at 345, and v' at 405
    // with EdtV at 425.
    for (const auto& [c, symbolLeft] : {std::pair{left[row], 325}, std::pair{right[row], 405}}) {
      const QString symbol = QString::fromLatin1(c.symbol);
      Symbol(this, QString::fromLatin1(c.label), symbol, symbolLeft, top);
      *c.member =
          Field(this, QString::fromLatin1(c.field), QStringLiteral("0.000"), symbolLeft + 20, top,
                44, QStringLiteral("Chromaticity coordinates ") + symbol);
    }
  }
}

void NumbersPanel::BuildDominantColumn() {
  lblDomComp = Heading(this, QStringLiteral("lblDomComp"),
                       QStringLiteral("Dominant/Complementary:"), 490, 20);
  // The design writes "l" in the Symbol font; the letter itself is portable.
  MakeLabel(this, QStringLiteral("LblLambdaTxt"), QStringLiteral("λ"), 495, 40, ArialPx(19, true));
  // The d subscript sits 12 pixels right of and 8 pixels below the lambda, like the other
  // subscripts against their symbols.
  LblDominantm = Subscript(this, QStringLiteral("LblDominantm"), QStringLiteral("d"), 507, 48);
  EdtDominantNM = Field(this, QStringLiteral("EdtDominantNM"), QStringLiteral("0"), 520, 40, 44);
  lblnm = Symbol(this, QStringLiteral("lblnm"), QStringLiteral("nm"), 570, 40);
  lblPExc = Heading(this, QStringLiteral("lblPExc"), QStringLiteral("Excitation purity:"), 495, 70);
  Symbol(this, QStringLiteral("lblPETxt"), QStringLiteral("p"), 495, 90);
  Subscript(this, QStringLiteral("LblExc"), QStringLiteral("e"), 507, 98);
  // The excitation-purity field starts with three decimals, the same as its start text in
  // ResetDisplay.
  EdtPE = Field(this, QStringLiteral("EdtPE"), QStringLiteral("0.000"), 520, 90, 44);
}

void NumbersPanel::BuildTemperatureColumn() {
  lblTcStr =
      Heading(this, QStringLiteral("lblTcStr"), QStringLiteral("Corr. Colour Temp:"), 655, 20);
  lblTc = Symbol(this, QStringLiteral("lblTc"), QStringLiteral("Tcc"), 655, 40);
  // Starts with a text instead of a number; ResetDisplay later writes the localised form of the
  // same message.
  EdtTc = Field(this, QStringLiteral("EdtTc"), QStringLiteral("Is not defined..."), 684, 40, 113);
  Symbol(this, QStringLiteral("lblK"), QStringLiteral("K"), 804, 40);
  LblCRI = Heading(this, QStringLiteral("LblCRI"), QStringLiteral("Calculator CRI:"), 655, 70);
  Symbol(this, QStringLiteral("LblR"), QStringLiteral("R"), 655, 90);
  Subscript(this, QStringLiteral("Lbla"), QStringLiteral("a"), 667, 98);
  // The two CRI fields sit on the row below the temperature, each after its R symbol and
  // subscript.
  EdtCRI = Field(this, QStringLiteral("EdtCRI"), QStringLiteral("0"), 680, 90, 44);
  Symbol(this, QStringLiteral("LblRall"), QStringLiteral("R"), 740, 90);
  Subscript(this, QStringLiteral("Lblall"), QStringLiteral("all"), 752, 98);
  EdtRall = Field(this, QStringLiteral("EdtRall"), QStringLiteral("0"), 770, 90, 44);
}

void NumbersPanel::BuildButtons() {
  const QFont font = ArialPx(13, true);
  struct Gamut {
    const char* name;
    const char* caption;
    const char* hint;
    int top;
    QPushButton** member;
  };
  const Gamut gamut[] = {{"RBtn", "R", "R point", 8, &RBtn},
                         {"GBtn", "G", "G point", 32, &GBtn},
                         {"BBtn", "B", "B point", 56, &BBtn},
                         {"RGBBtn", "RGB", "color gamut", 80, &RGBBtn}};
  // The four gamut buttons stack 24 pixels apart at x 856, with tops at 8, 32, 56 and 80, each 49
  // by 25 pixels.
  for (const Gamut& g : gamut) {
    *g.member = MakeButton(this, QString::fromLatin1(g.name), QString::fromLatin1(g.caption), 856,
                           g.top, 49, 25, font);
    (*g.member)->setToolTip(QString::fromLatin1(g.hint));
  }
  // An icon-only button with an empty caption, under the gamut buttons.
  CLRBtn = MakeButton(this, QStringLiteral("CLRBtn"), {}, 816, 104, 89, 25, font);
  CLRBtn->setIcon(QIcon(QStringLiteral(":/icons/erase.svg")));
  CLRBtn->setIconSize(QSize(18, 18));
  CLRBtn->setToolTip(QStringLiteral("Erase color lines"));

  btnCRI = MakeButton(this, QStringLiteral("btnCRI"), QStringLiteral("CRI"), 910, 8, 87, 70, font);
  btnCRI->setToolTip(QStringLiteral("Calculator Colour Rendering Index + PPFD"));
  // CRI and Open start disabled; ShowTemperature enables both from the temperature view's single
  // flag.
  btnCRI->setEnabled(false);
  btnOpen =
      MakeButton(this, QStringLiteral("btnOpen"), QStringLiteral("Open..."), 910, 82, 87, 50, font);
  btnOpen->setToolTip(QStringLiteral("Open CRI_KQ.xls"));
  btnOpen->setEnabled(false);
}

QGroupBox* BuildPpfdGroup(QWidget* window) {
  auto* box = new QGroupBox(window);
  box->setObjectName(QStringLiteral("GroupBoxPPFD"));
  // Starts at y 370, 40 pixels high, with its left edge aligned with the Information box at x 8.
  box->setGeometry(8, 370, 496, 40);
  // Hidden at start; ShowPhotometricValues switches it together with the irradiance row.
  box->hide();
  widgets::KeepLabelsSized(box);
  return box;
}

}  // namespace chromalyst::measurement::ui
