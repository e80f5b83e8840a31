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

enum Style { kPlain = 0, kBold = 1, kItalic = 2 };

QFont MakeFont(const char* family, int pixelSize, int style) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  font.setBold((style & kBold) != 0);
  font.setItalic((style & kItalic) != 0);
  return font;
}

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
void AddStandardLabels(QWidget& parent, const char* suffix, int captionLeft, int subtitleLeft) {
  const QString s = QString::fromLatin1(suffix);
  AddLabel(parent, QStringLiteral("lblMSC") + s, QString(), MakeFont("Arial", 13, kBold), kNavy,
           captionLeft, 50);
  AddLabel(parent, QStringLiteral("lblMSC70") + s, QString(), MakeFont("Arial", 12, kBold), kNavy,
           subtitleLeft, 34);
  // The judgement of the measured point against the standard's areas.
  AddLabel(parent, QStringLiteral("lblArea") + s, QString(), MakeFont("Arial", 11, kBold),
           Qt::darkGreen, captionLeft, 67)
      ->hide();
}

// Dominant wavelength (lambda with subscript d) and excitation purity (p with
// subscript e), each followed by its value, "= NaN" until known.
void AddDominantLabels(QWidget& parent, const char* suffix, int left, int top) {
  const QString s = QString::fromLatin1(suffix);
  const QFont symbol = MakeFont("Arial", 18, kBold);
  const QFont subscript = MakeFont("Arial", 12, kBold);
  const QFont value = MakeFont("Arial", 15, kBold);
  const QString nan = QStringLiteral("= NaN");
  AddLabel(parent, QStringLiteral("LblLambda") + s, QString(QChar(0x03BB)), symbol, Qt::black, left,
           top);
  AddLabel(parent, QStringLiteral("LblDominant") + s, QStringLiteral("d"), subscript, Qt::black,
           left + 10, top + 8);
  AddLabel(parent, QStringLiteral("LblDominantNM") + s, nan, value, Qt::black, left + 30, top + 2);
  AddLabel(parent, QStringLiteral("LblPurity") + s, QStringLiteral("p"), symbol, Qt::black, left,
           top + 26);
  AddLabel(parent, QStringLiteral("LblPurityIdex") + s, QStringLiteral("e"), subscript, Qt::black,
           left + 10, top + 34);
  AddLabel(parent, QStringLiteral("LblPurityExc") + s, nan, value, Qt::black, left + 30, top + 28);
}

colorimetry::Chromaticity LocusPoint(int nm) {
  const colorimetry::XYZ xyz{colorimetry::CmfX().At(nm), colorimetry::CmfY().At(nm),
                             colorimetry::CmfZ().At(nm)};
  return colorimetry::ToChromaticity(xyz);
}

QString CriFieldName(int number) {
  return number == 16 ? QStringLiteral("RaLb") : QStringLiteral("R%1Lb").arg(number);
}

void AddCriField(QWidget& parent, int number) {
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
  field->hide();
}

}  // namespace

void AddSpectrumLabels(chart::TChart& chart, const QString& siteAddress) {
  AddSiteLabel(chart, "LbSite1", siteAddress, 300, 36);
}

void AddCie1931Labels(chart::TChart& chart1, const QString& siteAddress) {
  const QFont wavelengthFont = MakeFont("Arial", 10, kPlain);
  for (int nm : kWavelengthLabels) {
    AddLabel(chart1, QStringLiteral("lbl%1").arg(nm), QString::number(nm), wavelengthFont,
             Qt::black, 0, 0);
  }
  PlaceWavelengthLabels(chart1);
  AddStandardLabels(chart1, "", 214, 104);
  AddDominantLabels(chart1, "", 360, 70);
  AddObserverLabel(chart1, "lbl1931", 302, 310);
  AddSiteLabel(chart1, "LbSite2", siteAddress, 236, 330);
}

void AddCie1931ZoomLabels(chart::TChart& chart4, const QString& siteAddress) {
  AddStandardLabels(chart4, "a", 310, 104);
  AddDominantLabels(chart4, "a", 355, 70);
  // On the magenta fill of the zoomed picture both need a light backing.
  for (QLabel* label : {AddObserverLabel(chart4, "lbl1931a", 302, 310),
                        AddSiteLabel(chart4, "LbSite2a", siteAddress, 236, 330)}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255, 190));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
  }
  // Nominal colour temperatures beside the Planckian locus of the picture.
  struct Cct {
    int kelvin;
    int left;
    int top;
  };
  constexpr Cct kCctLabels[] = {{2700, 275, 80},  {3000, 240, 92},  {3500, 220, 104},
                                {4000, 190, 124}, {4500, 165, 140}, {5000, 145, 152},
                                {5700, 130, 176}, {6500, 110, 200}};
  for (const Cct& c : kCctLabels) {
    AddLabel(chart4, QStringLiteral("Lab%1a").arg(c.kelvin), QStringLiteral("%1K").arg(c.kelvin),
             MakeFont("Arial", 9, kBold | kItalic), kBlue, c.left, c.top);
  }
}

void AddCie1976Labels(chart::TChart& chart2, const QString& siteAddress) {
  AddSiteLabel(chart2, "LbSite3", siteAddress, 236, 320)->hide();
}

void AddCieRgLabels(chart::TChart& chart3, const QString& siteAddress) {
  const QFont font = MakeFont("Arial", 13, kBold);
  AddLabel(chart3, QStringLiteral("lbModel"), QStringLiteral("CIE RGB"), font, kNavy, 302, 40);
  AddLabel(chart3, QStringLiteral("LblIllum"), QStringLiteral("Illuminant = "), font, kNavy, 302,
           60);
  AddLabel(chart3, QStringLiteral("lblWhite"), QStringLiteral("E"), font, kNavy, 422, 60);
  KeepWhiteBesideIlluminant(chart3);
  AddSiteLabel(chart3, "LbSite4", siteAddress, 56, 340)->hide();
}

void AddSpecialCriLabels(chart::TChart& chart5, const QString& siteAddress) {
  for (int number = 1; number <= 16; ++number) AddCriField(chart5, number);
  PlaceCriFields(chart5);
  AddSiteLabel(chart5, "LbSite5", siteAddress, 236, 30)->hide();
}

void PlaceWavelengthLabels(chart::TChart& chart1) {
  const chart::ChartMapping mapping = chart1.Mapping();
  const chart::PixelRect& plot = mapping.Plot();
  const PixelBox bounds{double(plot.left), double(plot.top), double(plot.Width()),
                        double(plot.Height())};
  const PixelPoint white{mapping.HorizontalPixel(1.0 / 3), mapping.VerticalPixel(1.0 / 3)};
  for (int nm : kWavelengthLabels) {
    auto* label = chart1.findChild<QLabel*>(QStringLiteral("lbl%1").arg(nm));
    if (label == nullptr) continue;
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

void KeepWhiteBesideIlluminant(chart::TChart& chart3) {
  const auto* illuminant = chart3.findChild<QLabel*>(QStringLiteral("LblIllum"));
  auto* white = chart3.findChild<QLabel*>(QStringLiteral("lblWhite"));
  if (illuminant == nullptr || white == nullptr) return;
  // "Illuminant = " ends in a blank: "E" follows it directly.
  white->move(illuminant->x() + illuminant->sizeHint().width(), illuminant->y());
}

void PlaceCriFields(chart::TChart& chart5) {
  const chart::ChartMapping mapping = chart5.Mapping();
  const int slot = qRound(mapping.HorizontalPixel(1) - mapping.HorizontalPixel(0));
  const int width = qMax(12, slot - 2);
  // Where the row stands at the design size: 36 px above the numbers panel.
  const int top = chart5.height() - 28;
  for (int number = 1; number <= 16; ++number) {
    auto* field = chart5.findChild<QLineEdit*>(CriFieldName(number));
    if (field == nullptr) continue;
    field->setGeometry(qRound(mapping.HorizontalPixel(number)) - width / 2, top, width, 20);
  }
}

}  // namespace chromalyst::diagrams
