#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyle>

#include "platform/widgets/KeptPanelStyle.h"

namespace chromalyst::widgets {
namespace {

QImage Drawn(QLineEdit& field) {
  QImage image(field.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  field.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return image;
}

// A field drawn through the kept frames looks exactly like one drawn by the
// application's style, whatever its text, state or size; a look seen before
// is not drawn again, a new one is.
TEST(KeptPanelStyle, FieldsLookAsDrawnByTheStyleAndEachLookIsDrawnOnce) {
  if (qApp == nullptr) {
    static int argc = 1;
    static char name[] = "KeptPanelStyleTest";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  QWidget owner;
  auto* style = new KeptPanelStyle(&owner);
  QLineEdit kept(QStringLiteral("0.313"));
  QLineEdit plain(QStringLiteral("0.313"));
  kept.setStyle(style);
  for (QLineEdit* field : {&kept, &plain}) field->setGeometry(0, 0, 44, 24);

  struct Step {
    const char* what;
    QString text;
    bool enabled;
    int width;
    int drawnSoFar;
  };
  const Step steps[] = {
      {"first look", QStringLiteral("0.313"), true, 44, 1},
      {"new text, same look", QStringLiteral("0.329"), true, 44, 1},
      {"disabled", QStringLiteral("0.329"), false, 44, 2},
      {"enabled again", QStringLiteral("0.330"), true, 44, 2},
      {"wider", QStringLiteral("0.330"), true, 81, 3},
  };
  for (const Step& step : steps) {
    for (QLineEdit* field : {&kept, &plain}) {
      field->setText(step.text);
      field->setEnabled(step.enabled);
      field->resize(step.width, 24);
    }
    EXPECT_EQ(Drawn(kept), Drawn(plain)) << step.what;
    EXPECT_EQ(style->PanelsDrawn(), step.drawnSoFar) << step.what;
  }
}

}  // namespace
}  // namespace chromalyst::widgets
