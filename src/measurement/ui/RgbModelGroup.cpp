/*
 * Places the RGB model group's four headings, three selectors and gamma caption on the given panel
 * through the shared widget builders, at fixed pixel positions and mostly in 8 pt Arial. The model
 * and adaptation selectors are filled from RgbModelItems and AdaptationItems, while the reference
 * white selector starts with the single item "E".
 */
#include "measurement/ui/RgbModelGroup.h"

#include <QComboBox>
#include <QLabel>

#include "measurement/RgbModel.h"
#include "platform/widgets/WidgetBuilders.h"

namespace chromalyst::measurement::ui {
namespace {

// Converts the pure layer's UTF-8 item lists to a QStringList, keeping their order; an empty
// vector gives an empty list.
QStringList Items(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  return list;
}

}  // namespace

RgbModelGroup::RgbModelGroup(QWidget* panel) {
  using widgets::MakeCombo;
  using widgets::MakeLabel;
  const QFont font = widgets::ArialPt(8);
  MakeLabel(panel, QStringLiteral("lblModel"), QStringLiteral("RGB Model:"), 200, 64, font);
  MakeLabel(panel, QStringLiteral("lblRefWhite"), QStringLiteral("Ref. White:"), 356, 64, font);
  MakeLabel(panel, QStringLiteral("lblAdMetod"), QStringLiteral("Ad. Metod:"), 435, 64, font);
  MakeLabel(panel, QStringLiteral("lblGamma"), QStringLiteral("Gamma:"), 530, 64, font);

  ComboBox4 = MakeCombo(panel, QStringLiteral("ComboBox4"), 200, 84, 145, 24, font);
  // Editable so any text can be shown, but NoInsert stops typed text from being added as a new
  // item, so the list stays as filled here.
  ComboBox4->setEditable(true);
  ComboBox4->setInsertPolicy(QComboBox::NoInsert);
  ComboBox4->addItems(Items(RgbModelItems()));
  // Starts on the second entry of the model list, not the first.
  ComboBox4->setCurrentIndex(1);

  ComboBox2 = MakeCombo(panel, QStringLiteral("ComboBox2"), 356, 84, 75, 24, font);
  ComboBox2->setEditable(true);
  ComboBox2->setInsertPolicy(QComboBox::NoInsert);
  ComboBox2->addItem(QStringLiteral("E"));

  ComboBox3 = MakeCombo(panel, QStringLiteral("ComboBox3"), 435, 84, 89, 24, font);
  ComboBox3->addItems(Items(AdaptationItems()));
  // The adaptation selector is neither editable nor enabled, so the user cannot change it here.
  ComboBox3->setEnabled(false);

  lbGamma = MakeLabel(panel, QStringLiteral("lbGamma"), QStringLiteral("2,2"), 540, 85,
                      widgets::ArialPx(13, true), widgets::Navy);
}

}  // namespace chromalyst::measurement::ui
