/*
 * Tests the line fan that draws coloured lines out from the screen centre, and the overlay window
 * that shows it. ForEachWideLinePixel and PenAndNotScreen are checked on small inputs. LineFan is
 * stepped with Next until it reports no more lines; each Line carries its start, end and colour.
 * LineFanOverlay paints one line per Step onto its Canvas, combining each line with a screen copy
 * when it has one, and is expected to delete itself once its fan runs out.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <set>
#include <utility>
#include <vector>

#include "shell/LineFan.h"
#include "shell/LineFanOverlay.h"

namespace chromalyst::shell {
namespace {

using Pixel = std::pair<int, int>;

// Collects the visited pixels and fails on any pixel reported twice, so the set size equals the
// number of visits.
std::set<Pixel> WideLine(int x0, int y0, int x1, int y1) {
  std::set<Pixel> pixels;
  ForEachWideLinePixel(x0, y0, x1, y1, [&](int x, int y) {
    EXPECT_TRUE(pixels.insert({x, y}).second) << "pixel visited twice: " << x << "," << y;
  });
  return pixels;
}

TEST(LineFan, PenTakesTheColourAndTheInvertedScreen) {
  // Worked: red byte 0xFF & ~0x12 = 0xED; green and blue are 0 in the pen, giving 0xED0000.
  EXPECT_EQ(PenAndNotScreen(0xFF0000, 0x123456), 0xED0000u);
  EXPECT_EQ(PenAndNotScreen(0xFFFF00, 0xFFFFFF), 0x000000u);
  EXPECT_EQ(PenAndNotScreen(0x008000, 0xFF000000), 0x008000u) << "alpha bits do not count";
  // 0x0000FF & ~0x0000F0 keeps only the low nibble of blue, 0x0F.
  EXPECT_EQ(PenAndNotScreen(0x0000FF, 0x0000F0), 0x00000Fu);
}

TEST(LineFan, WideLinesAddTheNeighbourAcrossTheLine) {
  // Flat: the pixel below; steep: the pixel to the right.
  EXPECT_EQ(WideLine(0, 0, 3, 1),
            (std::set<Pixel>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}));
  EXPECT_EQ(WideLine(0, 0, 1, 3),
            (std::set<Pixel>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));
  // Reversed endpoints still give eight pixels: four line pixels, each with its neighbour.
  EXPECT_EQ(WideLine(3, 1, 0, 0).size(), 8u);
  // A zero-length line still yields its single pixel and the one below it.
  EXPECT_EQ(WideLine(5, 5, 5, 5), (std::set<Pixel>{{5, 5}, {5, 6}}));
}

TEST(LineFan, FourPhasesThreeTimesOnASmallScreen) {
  // 400 × 300: centre (200, 150), start (200, 100); each phase takes 50 steps.
  LineFan fan(400, 300);
  std::vector<LineFan::Line> lines;
  LineFan::Line line{};
  while (fan.Next(line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 600u);
  struct Expected {
    std::size_t index;
    int toX, toY;
    std::uint32_t colour;
  };
  // The endpoints trace a diamond around the centre. Green runs from the top point (200, 100)
  // toward the left point (150, 150), red toward the bottom (200, 200), blue toward the right
  // (250, 150) and yellow back toward the top. Index 49 is 200 − 49 = 151, 100 + 49 = 149. Index
  // 200 starts the second round at the top point again.
  const Expected expected[] = {
      {0, 200, 100, LineFan::Green},    {49, 151, 149, LineFan::Green},
      {50, 150, 150, LineFan::Red},     {99, 199, 199, LineFan::Red},
      {100, 200, 200, LineFan::Blue},   {149, 249, 151, LineFan::Blue},
      {150, 250, 150, LineFan::Yellow}, {199, 201, 101, LineFan::Yellow},
      {200, 200, 100, LineFan::Green},  {599, 201, 101, LineFan::Yellow},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(lines[e.index].fromX, 200);
    EXPECT_EQ(lines[e.index].fromY, 150);
    EXPECT_EQ(lines[e.index].toX, e.toX);
    EXPECT_EQ(lines[e.index].toY, e.toY);
    EXPECT_EQ(lines[e.index].colour, e.colour);
  }
  // After the last line the fan reports Ended, and further calls to Next keep returning false.
  EXPECT_TRUE(fan.Ended());
  EXPECT_FALSE(fan.Next(line));
}

TEST(LineFan, GreenStopsAtTheLeftEdgeOfANarrowScreen) {
  // 100 wide: the green phase reaches x = 0 before half the height.
  LineFan fan(100, 1000);
  LineFan::Line line{};
  int green = 0;
  while (fan.Next(line) && line.colour == LineFan::Green) ++green;
  EXPECT_EQ(green, 50);
  EXPECT_EQ(line.toX, 0);
  EXPECT_EQ(line.colour, LineFan::Red);
  // A zero-sized screen yields no lines at all.
  EXPECT_FALSE(LineFan(0, 0).Next(line));
}

TEST(LineFanOverlay, PenRuleSeesTheScreenAndTheLinesAlreadyDrawn) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QSize size = screen->geometry().size();
  const QPoint centre(size.width() / 2, size.height() / 2);

  // A solid green screen copy gives the pen rule a known backdrop to combine with.
  QImage green(size, QImage::Format_RGB32);
  green.fill(QColor(0, 255, 0));
  auto* reading = new LineFanOverlay(screen, green, LineFanOverlay::Backdrop::ScreenCopy);
  QPointer<LineFanOverlay> watchReading(reading);
  ASSERT_TRUE(reading->ReadsScreen());
  // Without a compositor the window shows the screen copy and is opaque.
  EXPECT_EQ(reading->Shows(), LineFanOverlay::Backdrop::ScreenCopy);
  EXPECT_FALSE(reading->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_EQ(reading->Canvas().pixel(centre.x() + 5, centre.y() + 5), 0u) << "transparent";
  ASSERT_TRUE(reading->Step());
  // Green AND NOT green: black, drawn opaque.
  EXPECT_EQ(reading->Canvas().pixel(centre), 0xFF000000u);
  ASSERT_TRUE(reading->Step());
  // The centre now shows black, so the next green line leaves it green.
  EXPECT_EQ(reading->Canvas().pixel(centre), 0xFF008000u);

  // An empty image leaves the overlay with no screen copy to read.
  auto* blind = new LineFanOverlay(screen, QImage(), LineFanOverlay::Backdrop::ScreenCopy);
  QPointer<LineFanOverlay> watchBlind(blind);
  EXPECT_FALSE(blind->ReadsScreen());
  // Nothing to show behind the lines: transparent whatever was asked.
  EXPECT_EQ(blind->Shows(), LineFanOverlay::Backdrop::Transparent);
  EXPECT_TRUE(blind->testAttribute(Qt::WA_TranslucentBackground));
  ASSERT_TRUE(blind->Step());
  EXPECT_EQ(blind->Canvas().pixel(centre), 0xFF008000u) << "plain phase colour";

  // Both end: run out their fans and go.
  while (reading->Step()) {
  }
  while (blind->Step()) {
  }
  // A QPointer turns null when its overlay is deleted. Both pointers must clear within qWaitFor's
  // default timeout, so each overlay removes itself after its last step.
  EXPECT_TRUE(QTest::qWaitFor([&] { return watchReading.isNull() && watchBlind.isNull(); }));
}

}  // namespace
}  // namespace chromalyst::shell
