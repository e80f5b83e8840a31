/*
 * Works out the splash fan's lines and how each one is drawn. Each Next call first skips any phase
 * whose stop rule already holds, counting rounds. It then returns a line from the screen centre to
 * the moving end point and moves that point one diagonal step. ForEachWideLinePixel turns one such
 * line into pixel pairs through a callback.
 */
#include "shell/LineFan.h"

#include <cstdlib>
#include <utility>

namespace chromalyst::shell {

namespace {

struct Phase {
  int dx;
  int dy;
  std::uint32_t colour;
};

// Indexed by phase_ (0 to 3): the per-step move of the end point and the phase's colour.
constexpr Phase Phases[] = {
    {-1, +1, LineFan::Green},
    {+1, +1, LineFan::Red},
    {+1, -1, LineFan::Blue},
    {-1, -1, LineFan::Yellow},
};

constexpr int EdgeMargin = 100;
constexpr long long StepsPerScreenLine = 6000;

}  // namespace

// The step cap grows with the height: a 1080-pixel screen allows 6000 × 1080 = 6,480,000 steps.
LineFan::LineFan(int width, int height)
    : width_(width),
      height_(height),
      x_(width / 2),
      y_(EdgeMargin),
      maxSteps_(StepsPerScreenLine * (height > 0 ? height : 0)) {
  // A zero or negative size ends the fan at once, so the first Next returns false.
  ended_ = width <= 0 || height <= 0;
}

// Each case is the stop rule of the phase in phase_; default serves phase 3.
bool LineFan::PhaseDone() const {
  switch (phase_) {
    case 0:
      return x_ <= 0 || y_ >= height_ / 2;
    case 1:
      return y_ >= height_ - EdgeMargin;
    case 2:
      return x_ >= width_ - 1 || y_ <= height_ / 2;
    default:
      return x_ <= width_ / 2 || y_ <= EdgeMargin;
  }
}

bool LineFan::Next(Line& line) {
  // A loop, not an if: the next phase's rule may already hold at the current point, as on a very
  // small screen.
  while (!ended_ && PhaseDone()) {
    if (++phase_ == 4) {
      phase_ = 0;
      // Four phases make a round; after Rounds rounds the fan ends.
      if (++round_ == Rounds) ended_ = true;
    }
  }
  if (ended_) return false;
  line = {width_ / 2, height_ / 2, x_, y_, Phases[phase_].colour};
  x_ += Phases[phase_].dx;
  y_ += Phases[phase_].dy;
  if (++steps_ >= maxSteps_) ended_ = true;
  return true;
}

void ForEachWideLinePixel(int x0, int y0, int x1, int y1,
                          const std::function<void(int, int)>& plot) {
  // Bresenham along the major axis; the second pixel sits on the minor axis.
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  if (steep) {
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  const int dx = std::abs(x1 - x0);
  const int dy = std::abs(y1 - y0);
  const int stepX = x0 <= x1 ? 1 : -1;
  const int stepY = y0 <= y1 ? 1 : -1;
  // Starting the error at half the major span moves the minor axis midway. From (0,0) to (4,2)
  // this plots (0,0), (1,0), (2,1), (3,1) and (4,2), each with its neighbour.
  int error = dx / 2;
  int y = y0;
  for (int x = x0;; x += stepX) {
    if (steep) {
      plot(y, x);
      plot(y + 1, x);
    } else {
      plot(x, y);
      plot(x, y + 1);
    }
    if (x == x1) break;
    error -= dy;
    if (error < 0) {
      y += stepY;
      error += dx;
    }
  }
}

}  // namespace chromalyst::shell
