/*
 * Builds the PPFD group box, four bold coloured captions in one row, each followed by a line edit
 * that starts at "0", and returns the four edits so callers can read and write them. It also
 * installs an event filter on a widget that turns a left-button release on the widget's own area,
 * not on any child, into a callback call and consumes that event.
 */
#include "rendering/ui/PpfdGroup.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace chromalyst::rendering::ui {
namespace {

const QString kHint = QStringLiteral(">>> click CRI");

// The caption's font is the box's font made bold, and its colour goes in through the palette's
// WindowText role; every caption is 52 wide and 26 high at y 13.
QLabel* Caption(QGroupBox& box, const QString& name, const QString& text, int left,
                const QColor& colour) {
  auto* label = new QLabel(text, &box);
  label->setObjectName(name);
  QFont font = box.font();
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setGeometry(left, 13, 52, 26);
  return label;
}

// Each field is 62 wide at y 14, with the same hint as the box.
QLineEdit* Field(QGroupBox& box, const QString& name, int left) {
  auto* field = new QLineEdit(QStringLiteral("0"), &box);
  field->setObjectName(name);
  field->setToolTip(kHint);
  field->setGeometry(left, 14, 62, 22);
  return field;
}

// Clicks that land on the widget itself, not on one of its children.
class OwnClickFilter final : public QObject {
 public:
  // The filter is parented to the widget, so Qt deletes it with the widget; ConnectOwnClick keeps
  // no pointer to it.
  OwnClickFilter(QWidget& widget, std::function<void()> onClick)
      : QObject(&widget), widget_(widget), onClick_(std::move(onClick)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The filter watches only widget_, so the position is in that widget's own coordinates,
      // which rect() and childAt() expect.
      const QPoint at = mouse->position().toPoint();
      // A null childAt means the release landed on the frame or on free space; returning true
      // stops the event there once the callback has run.
      if (mouse->button() == Qt::LeftButton && widget_.rect().contains(at) &&
          widget_.childAt(at) == nullptr) {
        onClick_();
        return true;
      }
    }
    // Other events, other buttons and releases over a child go on unchanged.
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& widget_;
  std::function<void()> onClick_;
};

}  // namespace

// Each caption and field pair sits 122 px right of the previous one (captions at 6, 128, 250,
// 374), the field always 52 px past its caption, e.g. 6 gives 58.
PpfdFields FillPpfdGroup(QGroupBox& box) {
  box.setTitle(QStringLiteral("µmol/s/m^2"));
  box.setToolTip(kHint);
  QPalette palette = box.palette();
  palette.setColor(QPalette::Window, QColor(227, 223, 224));
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  box.setPalette(palette);
  // Without auto-fill the Window colour set above would not be painted behind the box.
  box.setAutoFillBackground(true);

  PpfdFields f;
  Caption(box, QStringLiteral("LblPPFDB"), QStringLiteral("PPFD(B)"), 6, Qt::blue);
  f.EdtPPFDB = Field(box, QStringLiteral("EdtPPFDB"), 58);
  Caption(box, QStringLiteral("LblPPFDG"), QStringLiteral("PPFD(G)"), 128, Qt::darkGreen);
  f.EdtPPFDG = Field(box, QStringLiteral("EdtPPFDG"), 180);
  Caption(box, QStringLiteral("LblPPFDR"), QStringLiteral("PPFD(R)"), 250, Qt::red);
  f.EdtPPFDR = Field(box, QStringLiteral("EdtPPFDR"), 302);
  Caption(box, QStringLiteral("LblPPFDPAR"), QStringLiteral("PPFD\n(PAR)"), 374, Qt::black);
  f.EdtPPFDPAR = Field(box, QStringLiteral("EdtPPFDPAR"), 426);
  return f;
}

void ConnectOwnClick(QWidget& widget, std::function<void()> onClick) {
  widget.installEventFilter(new OwnClickFilter(widget, std::move(onClick)));
}

}  // namespace chromalyst::rendering::ui
