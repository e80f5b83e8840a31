#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/widgets/RepaintPacer.h"

namespace chromalyst::widgets {
namespace {

class CountingWidget : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// Updates within the interval after a pass wait for one later pass that
// paints them all; nothing is lost.
TEST(RepaintPacer, HoldsPassesWithinTheIntervalAndPaintsTheNewestOnce) {
  if (qApp == nullptr) {
    static int argc = 1;
    static char name[] = "RepaintPacerTest";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  QWidget window;
  window.resize(200, 100);
  auto* field = new CountingWidget(&window);
  field->setGeometry(10, 10, 50, 20);
  RepaintPacer pacer(window, 60'000);  // longer than any test run
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  field->update();
  QCoreApplication::sendPostedEvents();
  const int before = field->paints;
  for (int frame = 0; frame < 3; ++frame) {
    field->update();
    QCoreApplication::sendPostedEvents();
  }
  EXPECT_EQ(field->paints, before);
  EXPECT_TRUE(pacer.Holding());

  pacer.Flush();
  EXPECT_EQ(field->paints, before + 1);
  EXPECT_FALSE(pacer.Holding());
}

}  // namespace
}  // namespace chromalyst::widgets
