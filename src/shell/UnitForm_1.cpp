#include "shell/UnitForm_1.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "shell/Elements.h"

namespace chromalyst::shell {

TForm_1::TForm_1(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form_1"));
  setWindowTitle(QStringLiteral("Manual "));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(607, 442);
  setAttribute(Qt::WA_QuitOnClose, false);
  setCursor(Qt::OpenHandCursor);

  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setGeometry(4, 4, 599, 433);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);

  memo1_ = new QPlainTextEdit(this);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setGeometry(12, 12, 583, 417);
  memo1_->setReadOnly(true);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setFont(ArialPt(8, true));
  SetTextColour(memo1_, Navy);
  memo1_->viewport()->setCursor(Qt::IBeamCursor);
  memo1_->installEventFilter(this);
}

void TForm_1::SetManualText(const QString& text) {
  memo1_->setPlainText(text);
}

bool TForm_1::eventFilter(QObject* watched, QEvent* event) {
  // Memo1KeyPress: a key that produces a character closes the window; the
  // arrow and page keys only scroll.
  if (watched == memo1_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty()) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace chromalyst::shell
