#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace chromalyst::shell {

// The status and selector panel `Panel1` (8,543; 689 × 114). It holds the
// cursor read-outs, the captions of the diagram selectors, the maker's logo
// and help; the link status view, the diagram set's selectors and the RGB
// model group put their own elements on it.
class StatusPanel final : public QFrame {
 public:
  explicit StatusPanel(QWidget* window);

  QLabel* lblCursorPosStr = nullptr;
  QLabel* lblL = nullptr;
  QLabel* lblF = nullptr;
  QLabel* lblFotn = nullptr;
  QLabel* lblDiagram = nullptr;
  QLabel* LblPoss = nullptr;
  QLabel* ImgLogo = nullptr;
  QPushButton* BtnHelp = nullptr;

 private:
  void BuildCursorGroup(const QFont& font);
  void BuildDiagramCaptions(const QFont& font);
  void BuildRightGroup();
};

}  // namespace chromalyst::shell
