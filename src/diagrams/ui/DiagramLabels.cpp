/*
 * Creates the text labels and edit fields that sit on the six charts as child widgets, and stores
 * a pointer to each in DiagramLabels. Each Add*Labels function builds one chart's widgets at fixed
 * design pixel positions through AddLabel, which sets the object name, font, text colour and
 * position, then sizes the label to its text. Three placement functions then move widgets using
 * the chart's current geometry. PlaceWavelengthLabels puts the locus wavelengths outside the
 * horseshoe, KeepWhiteBesideIlluminant puts "E" after its caption, and PlaceCriFields spreads the
 * sixteen CRI fields under their bars. The placement functions read the chart as it is when
 * called, so the widgets must exist first, and the functions can be called again when the chart's
 * geometry changes.
 */
#include "diagrams/ui/DiagramLabels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "colorimetry/Colorimetry.h"
#include "diagrams/LabelPlacement.h"

namespace chromalyst::diagrams {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);

// These values are bit flags that combine with |. For example, kBold | kItalic is 3, and MakeFont
// tests each bit separately.
enum Style { kPlain = 0, kBold = 1, kItalic = 2 };

// Uses a pixel size rather than a point size, so the text keeps the same size relative to the
// fixed pixel positions of the labels.
QFont MakeFont(const char* family, int pixelSize, int style) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  font.setBold((style & kBold) != 0);
  font.setItalic((style & kItalic) != 0);
  return font;
}

// The label is parented to the chart, so Qt deletes it with the chart. The WindowText role is the
// text colour of a QLabel. adjustSize runs last, after the text and font are set, so that width()
// and height() fit the text; PlaceWavelengthLabels depends on these sizes.
QLabel* AddLabel(QWidget& parent, const QString& name, const QString& text, const QFont& font,
                 const QColor& colour, int left, int top) {
  auto* label = new QLabel(text, &parent);
  label->setObjectName(name);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// The watermark with the maker's web address.
QLabel* AddSiteLabel(QWidget& parent, const char* name, const QString& siteAddress, int left,
                     int top) {
  return AddLabel(parent, QString::fromLatin1(name), siteAddress,
                  MakeFont("Courier New", 15, kBold | kItalic), kSilver, left, top);
}

QLabel* AddObserverLabel(QWidget& parent, const char* name, int left, int top) {
  return AddLabel(parent, QString::fromLatin1(name), QStringLiteral("1931 2-degree Observer"),
                  MakeFont("Arial", 13, kBold | kItalic), kBlue, left, top);
}

// Caption and subtitle of the tolerance standard; their texts come with it.
// The subtitle takes the upper row: at its left it must clear the top of the
// spectral locus.
void AddStandardLabels(QWidget& parent, const char* suffix, int captionLeft, int subtitleLeft,
                       XyDiagramLabels& labels) {
  const QString s = QString::fromLatin1(suffix);
  // The three rows stack downward: the subtitle at 34, the caption at 50 and the area judgement at
  // 67. The caption and judgement share the left edge captionLeft. Both texts start empty.
  labels.lblMSC = AddLabel(parent, QStringLiteral("lblMSC") + s, QString(),
                           MakeFont("Arial", 13, kBold), kNavy, captionLeft, 50);
  labels.lblMSC70 = AddLabel(parent, QStringLiteral("lblMSC70") + s, QString(),
                             MakeFont("Arial", 12, kBold), kNavy, subtitleLeft, 34);
  // The judgement of the measured point against the standard's areas.
  labels.lblArea = AddLabel(parent, QStringLiteral("lblArea") + s, QString(),
                            MakeFont("Arial", 11, kBold), Qt::darkGreen, captionLeft, 67);
  // Starts hidden. It is created now so that it already has a place, font and colour when it is
  // shown.
  labels.lblArea->hide();
}

// Dominant wavelength (lambda with subscript d) and excitation purity (p with
// subscript e), each followed by its value, "= NaN" until known.
void AddDominantLabels(QWidget& parent, const char* suffix, int left, int top,
                       XyDiagramLabels& labels) {
  const QString s = QString::fromLatin1(suffix);
  // The symbol is 18 px. The subscript is 12 px, shifted 10 px right and 8 px down so it sits at
  // the lower right of the symbol. The value starts 30 px right of the symbol.
  const QFont symbol = MakeFont("Arial", 18, kBold);
  const QFont subscript = MakeFont("Arial", 12, kBold);
  const QFont value = MakeFont("Arial", 15, kBold);
  const QString nan = QStringLiteral("= NaN");
  // 0x03BB is the Greek small letter lambda.
  labels.LblLambda = AddLabel(parent, QStringLiteral("LblLambda") + s, QString(QChar(0x03BB)),
                              symbol, Qt::black, left, top);
  labels.LblDominant = AddLabel(parent, QStringLiteral("LblDominant") + s, QStringLiteral("d"),
                                subscript, Qt::black, left + 10, top + 8);
  labels.LblDominantNM = AddLabel(parent, QStringLiteral("LblDominantNM") + s, nan, value,
                                  Qt::black, left + 30, top + 2);
  // The purity row repeats the dominant row's layout, 26 px lower.
  labels.LblPurity = AddLabel(parent, QStringLiteral("LblPurity") + s, QStringLiteral("p"), symbol,
                              Qt::black, left, top + 26);
  labels.LblPurityIdex = AddLabel(parent, QStringLiteral("LblPurityIdex") + s, QStringLiteral("e"),
                                  subscript, Qt::black, left + 10, top + 34);
  labels.LblPurityExc = AddLabel(parent, QStringLiteral("LblPurityExc") + s, nan, value, Qt::black,
                                 left + 30, top + 28);
}

// The chromaticity of monochromatic light at nm, taken from the three colour-matching functions at
// that wavelength and normalised by ToChromaticity.
colorimetry::Chromaticity LocusPoint(int nm) {
  const colorimetry::XYZ xyz{colorimetry::CmfX().At(nm), colorimetry::CmfY().At(nm),
                             colorimetry::CmfZ().At(nm)};
  return colorimetry::ToChromaticity(xyz);
}

// Field 16 holds the general index Ra, so it is named "RaLb". The others follow the number; for
// example, 9 gives "R9Lb".
QString CriFieldName(int number) {
  return number == 16 ? QStringLiteral("RaLb") : QStringLiteral("R%1Lb").arg(number);
}

// Each field starts frameless and centred, showing "0". The Base palette role colours the field's
// background and Text colours its digits.
QLineEdit* AddCriField(QWidget& parent, int number) {
  auto* field = new QLineEdit(QStringLiteral("0"), &parent);
  field->setObjectName(CriFieldName(number));
  field->setFont(MakeFont("Arial", 11, kBold));
  field->setAlignment(Qt::AlignCenter);
  field->setFrame(false);
  // R9 to R12 carry the colours of their test samples.
  QColor base = Qt::white;
  QColor text = kNavy;
  switch (number) {
    case 9:
      base = QColor(255, 0, 0);
      text = Qt::black;
      break;
    case 10:
      base = QColor(255, 255, 0);
      text = Qt::black;
      break;
    case 11:
      base = QColor(0, 128, 0);
      text = QColor(255, 255, 0);
      break;
    case 12:
      base = QColor(0, 0, 255);
      text = Qt::white;
      break;
    default:
      break;
  }
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, text);
  field->setPalette(palette);
  // Every field starts hidden, whatever its colour.
  field->hide();
  return field;
}

}  // namespace

void AddSpectrumLabels(chart::TChart& chart, const QString& siteAddress, DiagramLabels& labels) {
  // This chart carries only the watermark.
  labels.LbSite1 = AddSiteLabel(chart, "LbSite1", siteAddress, 300, 36);
}

void AddCie1931Labels(chart::TChart& chart1, const QString& siteAddress, DiagramLabels& labels) {
  const QFont wavelengthFont = MakeFont("Arial", 10, kPlain);
  // The labels are created at (0,0) because PlaceWavelengthLabels moves them right after. By then
  // adjustSize has given each label the width and height the placement needs.
  for (std::size_t i = 0; i < kWavelengthLabelCount; ++i) {
    const int nm = kWavelengthLabels[i];
    labels.wavelength[i] = AddLabel(chart1, QStringLiteral("lbl%1").arg(nm), QString::number(nm),
                                    wavelengthFont, Qt::black, 0, 0);
  }
  PlaceWavelengthLabels(chart1, labels.wavelength);
  XyDiagramLabels& xy = labels.cie1931;
  // Chart1 uses an empty suffix, so its names have no "a" at the end, unlike Chart4.
  AddStandardLabels(chart1, "", 214, 104, xy);
  AddDominantLabels(chart1, "", 360, 70, xy);
  xy.lbl1931 = AddObserverLabel(chart1, "lbl1931", 302, 310);
  xy.LbSite2 = AddSiteLabel(chart1, "LbSite2", siteAddress, 236, 330);
}

void AddCie1931ZoomLabels(chart::TChart& chart4, const QString& siteAddress,
                          DiagramLabels& labels) {
  XyDiagramLabels& xy = labels.zoom;
  AddStandardLabels(chart4, "a", 310, 104, xy);
  AddDominantLabels(chart4, "a", 355, 70, xy);
  xy.lbl1931 = AddObserverLabel(chart4, "lbl1931a", 302, 310);
  xy.LbSite2 = AddSiteLabel(chart4, "LbSite2a", siteAddress, 236, 330);
  // On the magenta fill of the zoomed picture both need a light backing.
  for (QLabel* label : {xy.lbl1931, xy.LbSite2}) {
    QPalette palette = label->palette();
    // An alpha of 190 out of 255 makes the white partly transparent. setAutoFillBackground is
    // needed because a QLabel does not paint its Window colour otherwise.
    palette.setColor(QPalette::Window, QColor(255, 255, 255, 190));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
  }
  // Nominal colour temperatures beside the Planckian locus of the picture.
  struct Place {
    int left;
    int top;
  };
  // Entries pair with kCctLabels by index, so 2700 K goes to (275,80) and 6500 K to (110,200). If
  // a temperature is added without a place, its entry is value-initialised to (0,0).
  constexpr Place kCctPlaces[kCctLabelCount] = {{275, 80},  {240, 92},  {220, 104}, {190, 124},
                                                {165, 140}, {145, 152}, {130, 176}, {110, 200}};
  for (std::size_t i = 0; i < kCctLabelCount; ++i) {
    const int kelvin = kCctLabels[i];
    // For 2700 this gives the name "Lab2700a" and the text "2700K".
    labels.cct[i] = AddLabel(
        chart4, QStringLiteral("Lab%1a").arg(kelvin), QStringLiteral("%1K").arg(kelvin),
        MakeFont("Arial", 9, kBold | kItalic), kBlue, kCctPlaces[i].left, kCctPlaces[i].top);
  }
}

void AddCie1976Labels(chart::TChart& chart2, const QString& siteAddress, DiagramLabels& labels) {
  labels.LbSite3 = AddSiteLabel(chart2, "LbSite3", siteAddress, 236, 320);
  // Created hidden, like the watermarks of Chart3 and Chart5.
  labels.LbSite3->hide();
}

void AddCieRgLabels(chart::TChart& chart3, const QString& siteAddress, DiagramLabels& labels) {
  const QFont font = MakeFont("Arial", 13, kBold);
  labels.lbModel =
      AddLabel(chart3, QStringLiteral("lbModel"), QStringLiteral("CIE RGB"), font, kNavy, 302, 40);
  labels.LblIllum = AddLabel(chart3, QStringLiteral("LblIllum"), QStringLiteral("Illuminant = "),
                             font, kNavy, 302, 60);
  labels.lblWhite =
      AddLabel(chart3, QStringLiteral("lblWhite"), QStringLiteral("E"), font, kNavy, 422, 60);
  // This overrides the left edge of 422 passed just above, so lblWhite follows the caption's
  // actual text width.
  KeepWhiteBesideIlluminant(*labels.LblIllum, *labels.lblWhite);
  labels.LbSite4 = AddSiteLabel(chart3, "LbSite4", siteAddress, 56, 340);
  labels.LbSite4->hide();
}

void AddSpecialCriLabels(chart::TChart& chart5, const QString& siteAddress, DiagramLabels& labels) {
  for (int number = 1; number <= 16; ++number) {
    QLineEdit* field = AddCriField(chart5, number);
    // Where the row stands at the design size: 36 px above the numbers panel.
    field->move(0, chart5.height() - 28);
    // The index is number − 1, so criFields[15] holds RaLb.
    labels.criFields[static_cast<std::size_t>(number - 1)] = field;
  }
  PlaceCriFields(chart5, labels.criFields);
  labels.LbSite5 = AddSiteLabel(chart5, "LbSite5", siteAddress, 236, 30);
  labels.LbSite5->hide();
}

void PlaceWavelengthLabels(const chart::TChart& chart1,
                           const std::array<QLabel*, kWavelengthLabelCount>& labels) {
  const chart::ChartMapping mapping = chart1.Mapping();
  const chart::PixelRect& plot = mapping.Plot();
  const PixelBox bounds{double(plot.left), double(plot.top), double(plot.Width()),
                        double(plot.Height())};
  // The equal-energy white point x = y = 1/3, in pixels. It is the default point each label is
  // pushed away from.
  const PixelPoint white{mapping.HorizontalPixel(1.0 / 3), mapping.VerticalPixel(1.0 / 3)};
  for (std::size_t i = 0; i < kWavelengthLabelCount; ++i) {
    QLabel* label = labels[i];
    // Null entries are skipped, so a partly filled array can still be placed.
    if (label == nullptr) continue;
    const int nm = kWavelengthLabels[i];
    const colorimetry::Chromaticity xy = LocusPoint(nm);
    const PixelPoint anchor{mapping.HorizontalPixel(xy.x), mapping.VerticalPixel(xy.y)};
    // 380 nm lies on the bottom edge: outward from white would push the
    // label onto the violet fill, so it goes to the left of the point.
    const PixelPoint from = nm == 380 ? PixelPoint{anchor.x + 1, anchor.y} : white;
    const PixelPoint topLeft =
        PlaceLabelBeside(anchor, from, label->width(), label->height(), 2, bounds);
    label->move(qRound(topLeft.x), qRound(topLeft.y));
  }
}

void KeepWhiteBesideIlluminant(const QLabel& LblIllum, QLabel& lblWhite) {
  // "Illuminant = " ends in a blank: "E" follows it directly.
  lblWhite.move(LblIllum.x() + LblIllum.sizeHint().width(), LblIllum.y());
}

void PlaceCriFields(const chart::TChart& chart5, const std::array<QLineEdit*, 16>& fields) {
  const chart::ChartMapping mapping = chart5.Mapping();
  // slot is the pixel distance between two bar positions. For example, if x = 1 maps to 100 px and
  // x = 0 to 70 px, slot is 30 and each field is 28 px wide. The width never drops below 12.
  const int slot = qRound(mapping.HorizontalPixel(1) - mapping.HorizontalPixel(0));
  const int width = qMax(12, slot - 2);
  for (int number = 1; number <= 16; ++number) {
    QLineEdit* field = fields[static_cast<std::size_t>(number - 1)];
    if (field == nullptr) continue;
    // The layout pass sets the row's top; each field stays under its bar.
    field->setGeometry(qRound(mapping.HorizontalPixel(number)) - width / 2, field->y(), width, 20);
  }
}

}  // namespace chromalyst::diagrams
