/*
 * Builds the window's labels, edits, buttons and combo boxes at fixed geometry with an explicit
 * font, and gives labels and edits an explicit text colour. Labels from MakeLabel carry a property
 * that LabelSizer reads on each layout request of their container to fit them to their new text;
 * KeepLabelsSized installs that sizer. FixLabelSize clears the property, so that label keeps the
 * size it is given.
 */
#include "platform/widgets/WidgetBuilders.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>

namespace chromalyst::widgets {

namespace {

constexpr const char* AutoSizeProperty = "chromalystAutoSize";

// Re-fits the auto-sized labels of a container after a text change: QLabel
// asks its parent for a new layout when its size hint changes.
class LabelSizer final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) {
      // Only the container's direct children are looked at, so labels inside a nested widget need
      // KeepLabelsSized on that widget too.
      for (QObject* child : watched->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (label != nullptr && label->property(AutoSizeProperty).toBool()) {
          label->adjustSize();
        }
      }
    }
    // The event always goes on to the container.
    return false;
  }
};

}  // namespace

namespace {

// Where Arial is not installed its metric twin takes its place, so texts
// keep the widths the design gives them.
QFont Arial() {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  return font;
}

}  // namespace

QFont ArialPx(int pixels, bool bold) {
  QFont font = Arial();
  // Setting the pixel size replaces any point size and the other way round, so each font carries
  // one kind of size.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont ArialPt(int points, bool bold) {
  QFont font = Arial();
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  // The colour of the enabled states only: a disabled element is greyed.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, colour);
    palette.setColor(group, QPalette::Text, colour);
    palette.setColor(group, QPalette::ButtonText, colour);
  }
  widget->setPalette(palette);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  const QFont& font, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  SetTextColour(label, colour);
  // Marked before the first adjustSize so that LabelSizer refits the label whenever its text
  // changes later.
  label->setProperty(AutoSizeProperty, true);
  label->move(left, top);
  label->adjustSize();
  return label;
}

void KeepLabelsSized(QWidget* container) {
  // The sizer is a child of the container and is deleted along with it.
  container->installEventFilter(new LabelSizer(container));
}

void FixLabelSize(QLabel* label, int width, int height) {
  label->setProperty(AutoSizeProperty, false);
  label->resize(width, height);
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QString& text, int left, int top,
                    int width, int height, const QFont& font, const QColor& colour) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  edit->setFont(font);
  SetTextColour(edit, colour);
  edit->setGeometry(left, top, width, height);
  // With the cursor at 0, a text longer than the field shows its start.
  edit->setCursorPosition(0);
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, int left,
                        int top, int width, int height, const QFont& font) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setFont(font);
  button->setGeometry(left, top, width, height);
  return button;
}

QComboBox* MakeCombo(QWidget* parent, const QString& name, int left, int top, int width, int height,
                     const QFont& font) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setFont(font);
  combo->setGeometry(left, top, width, height);
  return combo;
}

}  // namespace chromalyst::widgets
