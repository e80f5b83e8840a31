#pragma once

class QFrame;
class QWidget;

namespace chromalyst::shell {

// The status and selector panel `Panel1` (8,543; 689 × 114): cursor
// read-outs, link status with its indicator and port, the captions of the
// diagram selectors (the diagram set adds the selectors), the RGB model
// selectors, the maker's logo and help.
QFrame* BuildStatusPanel(QWidget* window);

}  // namespace chromalyst::shell
