#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace chromalyst::diagrams {

// The smallest outer size the main window accepts, and its design size.
inline constexpr int kMinimumWindowWidth = 1022;
inline constexpr int kMinimumWindowHeight = 700;
inline constexpr int kDesignWindowWidth = 1032;
inline constexpr int kDesignWindowHeight = 701;

// FormCanResize's answer for a proposed outer size.
bool AcceptsWindowSize(int outerWidth, int outerHeight);

// What one layout pass reads besides the client size.
struct LayoutInput {
  int clientWidth = 0;   // CW
  int clientHeight = 0;  // CH
  // The correlated colour temperature of the current measurement is 0.
  bool cctIsZero = true;
  // Left of lbl1931a, which the pass leaves where it is.
  int lbl1931aLeft = 0;
};

// One control's new geometry; unset members keep their value. Positions are
// relative to the control's parent, font sizes in points.
struct Placement {
  std::string_view name;
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> fontSize;
};

// The whole layout pass, step by step in the order it runs. A control may
// appear more than once (a later step refines an earlier one); applying the
// list in order gives the result.
std::vector<Placement> LayoutPass(const LayoutInput& input);

// The merged result for one control (members set by any step, the last
// step winning); all members unset when the pass does not touch it.
Placement PlacementOf(const std::vector<Placement>& pass, std::string_view name);

// Integer division truncating toward zero, as the rules use it.
constexpr int Div(int a, int b) {
  return a / b;
}
// round() of the rules: nearest integer, halves to even.
int RoundHalfEven(double value);

}  // namespace chromalyst::diagrams
