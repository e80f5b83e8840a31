#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <vector>

namespace chromalyst::widgets {

// The application's style, except that the frame and background of a text
// field are drawn once per look (size, state, palette, pixel ratio) and kept
// as a pixmap. A read-out field whose text changes with every reading would
// otherwise draw its antialiased rounded frame again each time, which costs
// more than its text.
class KeptPanelStyle : public QProxyStyle {
  Q_OBJECT

 public:
  explicit KeptPanelStyle(QObject* parent);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  // How often a panel was drawn rather than taken from the kept ones.
  int PanelsDrawn() const { return panelsDrawn_; }

 private:
  // What a panel's pixels depend on.
  struct Look {
    QSize size;
    int state = 0;
    qint64 palette = 0;
    qreal ratio = 1;
    int direction = 0;
    int lineWidth = 0;
    int features = 0;
    bool operator==(const Look&) const = default;
  };
  struct Kept {
    Look look;
    QPixmap pixmap;
  };
  // A few looks (one per field colour and state): a list beats a hash.
  mutable std::vector<Kept> kept_;
  mutable int panelsDrawn_ = 0;
};

}  // namespace chromalyst::widgets
