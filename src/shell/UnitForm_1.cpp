#include "shell/UnitForm_1.h"

#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include "shell/Elements.h"
#include "shell/MakerData.h"

namespace chromalyst::shell {

TForm_1::TForm_1(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form_1"));
  setWindowTitle(QStringLiteral("Manual "));
  // A fixed border with only the close box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(607, 442);
  setAttribute(Qt::WA_QuitOnClose, false);
  setCursor(Qt::DragMoveCursor);

  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setGeometry(4, 4, 599, 433);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);

  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setGeometry(12, 12, 583, 417);
  memo1_->setReadOnly(true);
  // Read-only, yet it keeps the keyboard so the arrow and page keys scroll.
  memo1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setFont(ArialPt(8, true));
  SetTextColour(memo1_, Navy);
  memo1_->viewport()->setCursor(Qt::IBeamCursor);
  memo1_->setPlainText(ManualText());
  memo1_->installEventFilter(this);
}

QString TForm_1::ManualText() {
  EnsurePictures();  // registers the compiled-in resources, the manual among them
  QFile file(QStringLiteral(":/manual/manual.txt"));
  QString text;
  if (file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll());
  return text + ContactBlock(false).join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
         ContactBlock(true).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TForm_1::ShowManual() {
  if (!placed_) {
    placed_ = true;
    // Centred on the desktop the first time; afterwards where the user left it.
    if (QScreen* desktop = screen()) {
      move(desktop->availableGeometry().center() - rect().center());
    }
  }
  show();
  raise();
  activateWindow();
  memo1_->setFocus();
}

bool TForm_1::eventFilter(QObject* watched, QEvent* event) {
  // The arrow, page, Home and End keys produce no character and only scroll.
  if (watched == memo1_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty()) {
      Memo1KeyPress();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace chromalyst::shell
