#include "store/ui/LibraryChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include "platform/desktop/ui/ProgramSettings.h"

namespace chromalyst::store::ui {
namespace {

const QString kLibraryValue = QStringLiteral("Library");

}  // namespace

LibraryChoice::LibraryChoice(QObject* parent) : QObject(parent) {
  try {
    current_ = ParseLocation(KeptChoice());
  } catch (const std::exception&) {
    current_ = DefaultLocation();  // a kept value that no longer parses: the default
  }
}

std::string LibraryChoice::KeptChoice() {
  const QVariant value = desktop::OpenProgramSettings()->value(kLibraryValue);
  if (!value.isValid() || value.typeId() != QMetaType::QString) return {};
  return value.toString().toStdString();
}

void LibraryChoice::UseForThisRun(const std::string& text) {
  current_ = ParseLocation(text);
  emit Changed();
}

void LibraryChoice::Choose(const std::string& text) {
  Location chosen = ParseLocation(text);
  if (chosen.engine == Engine::Sqlite && !text.empty()) {
    // Kept for later runs, which may start in another folder.
    QString path = QString::fromStdString(chosen.path);
    if (path.startsWith(QStringLiteral("~/"))) path = QDir::homePath() + path.mid(1);
    chosen.path = QFileInfo(path).absoluteFilePath().toStdString();
  }
  // The default is kept as no choice, so it follows the data folder.
  const QString kept = text.empty() ? QString() : QString::fromStdString(chosen.Kept());
  desktop::OpenProgramSettings()->setValue(kLibraryValue, kept);
  current_ = std::move(chosen);
  emit Changed();
}

}  // namespace chromalyst::store::ui
