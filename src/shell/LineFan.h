#pragma once

#include <cstdint>
#include <functional>

namespace chromalyst::shell {

// The path of the splash window's line fan (Ctrl+T): lines from the centre of
// the screen to an end point that starts at (width / 2, 100) and moves one
// pixel diagonally per step through four phases, three times over:
//   green  down-left   until x <= 0 or y >= height / 2
//   red    down-right  until y >= height - 100
//   blue   up-right    until x >= width - 1 or y <= height / 2
//   yellow up-left     until x <= width / 2 or y <= 100
// and never more than 6000 × height steps.
class LineFan {
 public:
  // RGB colours of the four phases.
  static constexpr std::uint32_t Green = 0x008000;
  static constexpr std::uint32_t Red = 0xFF0000;
  static constexpr std::uint32_t Blue = 0x0000FF;
  static constexpr std::uint32_t Yellow = 0xFFFF00;
  static constexpr int Rounds = 3;

  struct Line {
    int fromX, fromY, toX, toY;
    std::uint32_t colour;
  };

  LineFan(int width, int height);

  // The next line to draw; false once the fan has ended.
  bool Next(Line& line);
  bool Ended() const { return ended_; }
  long long Steps() const { return steps_; }

 private:
  bool PhaseDone() const;

  int width_;
  int height_;
  int x_;
  int y_;
  int phase_ = 0;
  int round_ = 0;
  long long steps_ = 0;
  long long maxSteps_;
  bool ended_ = false;
};

// The fan's pen rule: the pixel becomes the pen colour AND the inverted
// screen pixel (24-bit RGB).
constexpr std::uint32_t PenAndNotScreen(std::uint32_t pen, std::uint32_t screen) {
  return pen & ~screen & 0xFFFFFFu;
}

// The pixels of a line two pixels wide: every pixel of the one-pixel line
// from (x0, y0) to (x1, y1), both ends included, and its neighbour across the
// line (below a flat line, right of a steep one). Each pixel is visited once.
void ForEachWideLinePixel(int x0, int y0, int x1, int y1,
                          const std::function<void(int, int)>& plot);

}  // namespace chromalyst::shell
