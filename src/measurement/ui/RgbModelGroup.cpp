#include "measurement/ui/RgbModelGroup.h"

#include <QComboBox>
#include <QLabel>

#include "platform/widgets/WidgetBuilders.h"

namespace chromalyst::measurement::ui {

RgbModelGroup::RgbModelGroup(QWidget* panel) {
  using widgets::MakeCombo;
  using widgets::MakeLabel;
  const QFont font = widgets::ArialPt(8);
  MakeLabel(panel, QStringLiteral("lblModel"), QStringLiteral("RGB Model:"), 200, 64, font);
  MakeLabel(panel, QStringLiteral("lblRefWhite"), QStringLiteral("Ref. White:"), 356, 64, font);
  MakeLabel(panel, QStringLiteral("lblAdMetod"), QStringLiteral("Ad. Metod:"), 435, 64, font);
  MakeLabel(panel, QStringLiteral("lblGamma"), QStringLiteral("Gamma:"), 530, 64, font);

  ComboBox4 = MakeCombo(panel, QStringLiteral("ComboBox4"), 200, 84, 145, 24, font);
  ComboBox4->setEditable(true);
  ComboBox4->setInsertPolicy(QComboBox::NoInsert);
  ComboBox4->addItems(
      {QStringLiteral("Adobe RGB(1998)"), QStringLiteral("CIE 1931 RGB"), QStringLiteral("sRGB")});
  ComboBox4->setCurrentIndex(1);

  ComboBox2 = MakeCombo(panel, QStringLiteral("ComboBox2"), 356, 84, 75, 24, font);
  ComboBox2->setEditable(true);
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  ComboBox2->addItem(QStringLiteral("E"));

  ComboBox3 = MakeCombo(panel, QStringLiteral("ComboBox3"), 435, 84, 89, 24, font);
  ComboBox3->addItems({QStringLiteral("None"), QStringLiteral("Bradford"),
                       QStringLiteral("CIECAT02"), QStringLiteral("CMCCAT2000"),
                       QStringLiteral("Von Kries"), QStringLiteral("XYZ Scaling"),
                       QStringLiteral("Sharp")});
  ComboBox3->setEnabled(false);

  lbGamma = MakeLabel(panel, QStringLiteral("lbGamma"), QStringLiteral("2,2"), 540, 85,
                      widgets::ArialPx(13, true), widgets::Navy);
}

}  // namespace chromalyst::measurement::ui
