/*
 * Reads the visible text of a named main-window child by trying, in turn, a label, line edit,
 * button, combo box (its current item) and group box (its title); any other widget records a
 * non-fatal failure and yields an empty string.
 */
#include "MainFormFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace chromalyst::shell::testing {

QString MainFormTest::Text(const char* name) const {
  QWidget* element = Find(name);
  if (auto* label = qobject_cast<QLabel*>(element)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(element)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(element)) return button->text();
  if (auto* combo = qobject_cast<QComboBox*>(element)) return combo->currentText();
  if (auto* box = qobject_cast<QGroupBox*>(element)) return box->title();
  ADD_FAILURE() << name << " has no text";
  return {};
}

}  // namespace chromalyst::shell::testing
