// The library window's commands: show, use as reference, delete, export,
// and choosing the library.
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include "link/FrameCodec.h"
#include "platform/desktop/ui/Dialogs.h"
#include "platform/language/Texts.h"
#include "store/ExportFiles.h"
#include "store/ui/LibraryChoice.h"
#include "store/ui/LibraryColumns.h"
#include "store/ui/MeasurementTableModel.h"
#include "store/ui/TLibraryForm.h"

namespace chromalyst::store::ui {

using language::Text;

void TLibraryForm::ShowInMainWindow() {
  // Acts only with exactly one selected row, an open library and a hook set; otherwise nothing
  // happens.
  const std::vector<std::int64_t> ids = SelectedIds();
  if (ids.size() != 1 || !library_ || !hooks_.showInMainWindow) return;
  const std::optional<Measurement> m = library_->Load(ids.front());
  if (!m) return;  // deleted meanwhile
  // A measurement whose frame is not exactly FrameSize bytes cannot be shown, and the user is told
  // instead.
  if (m->frame.size() != FrameSize) {
    Report(LibraryText(Text::LibraryNoFrame, language_), false);
    return;
  }
  hooks_.showInMainWindow(*m);
}

void TLibraryForm::UseAsReference() {
  const std::vector<std::int64_t> ids = SelectedIds();
  // Needs exactly one selected row and a hook, and passes only the id, not a loaded measurement.
  if (ids.size() != 1 || !hooks_.useAsReference) return;
  hooks_.useAsReference(ids.front());
}

void TLibraryForm::DeleteSelected() {
  const std::vector<std::int64_t> ids = SelectedIds();
  if (ids.empty() || !library_) return;
  const QString question =
      LibraryText(Text::LibraryDeleteQuestion, language_).arg(static_cast<qlonglong>(ids.size()));
  // Any answer but Yes cancels the deletion.
  if (dialogs_.Message(this, LibraryText(Text::LibraryTitle, language_), question,
                       desktop::DialogIcon::Question,
                       desktop::DialogButtons::YesNo) != desktop::DialogAnswer::Yes) {
    return;
  }
  library_->Delete(ids);
  // The table is reloaded so the deleted rows disappear.
  Refresh();
}

void TLibraryForm::ExportChosen() {
  if (!library_) return;
  desktop::SaveDialogOptions options;
  options.name = QStringLiteral("ExportDialog");
  options.title = LibraryText(Text::ExportTitle, language_);
  options.filters = {LibraryText(Text::ExportCsvFilter, language_),
                     LibraryText(Text::ExportXlsxFilter, language_),
                     LibraryText(Text::ExportTm27Filter, language_)};
  options.defaultSuffix = QStringLiteral("csv");
  options.fileName = QStringLiteral("measurements.csv");
  const std::optional<QString> path = dialogs_.SaveFileName(this, options);
  if (!path) return;

  // The rows selected, oldest first, else every measurement shown; with
  // spectrum and frame.
  const std::vector<std::int64_t> ids = SelectedIds();
  std::vector<Measurement> chosen;
  for (const std::int64_t id : ids) {
    // Selected ids that no longer load are skipped, and sorting by time and then id gives a fixed
    // order when times are equal.
    if (std::optional<Measurement> m = library_->Load(id)) chosen.push_back(std::move(*m));
  }
  std::sort(chosen.begin(), chosen.end(), [](const Measurement& a, const Measurement& b) {
    return a.takenAtMs != b.takenAtMs ? a.takenAtMs < b.takenAtMs : a.id < b.id;
  });
  // source captures ids and chosen by reference, so it can only be used while this function runs.
  // With nothing selected, it streams from the model's snapshot instead of loading every
  // measurement first.
  const MeasurementSource source = [&](const auto& take) {
    if (ids.empty()) {
      library_->ForEach(model_->Snapshot(), true, take);
      return;
    }
    for (const Measurement& m : chosen) take(m);
  };
  const QFileInfo file(*path);
  const auto suffixIs = [&](const char* suffix) {
    return file.suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
  };
  if (suffixIs("spdx")) {
    // One file a measurement, each named after its sample and time, into
    // the folder chosen.
    const QString folder = file.absolutePath();
    const std::int64_t count = WriteTm27Files(folder.toStdString(), source);
    Report(LibraryText(Text::LibraryExported, language_).arg(count).arg(folder), false);
    return;
  }
  // Any suffix but xlsx, compared without case, writes CSV.
  const std::int64_t count = WriteTableFile(
      path->toStdString(), suffixIs("xlsx") ? TableFormat::Xlsx : TableFormat::Csv, source);
  // The count is what the writer returns, which can be lower than the number of selected rows when
  // some no longer load.
  Report(LibraryText(Text::LibraryExported, language_).arg(count).arg(*path), false);
}

void TLibraryForm::UseTypedLibrary() {
  // Surrounding spaces are dropped before the comparison.
  const std::string typed = EdtLibrary->text().trimmed().toStdString();
  // The field shows the connection without its password: the same text
  // keeps the connection as it is, password and all.
  if (typed == choice_.Current().Kept()) {
    // Dropping the open library and refreshing leaves choice_ untouched, so the Location keeps its
    // password.
    library_.reset();
    Refresh();
    return;
  }
  try {
    // Choose stores the choice and emits Changed; on Error it changes nothing, and the message is
    // shown.
    choice_.Choose(typed);
  } catch (const Error& e) {
    Report(QString::fromUtf8(e.what()), true);  // a connection that does not parse
  }
}

void TLibraryForm::UseDefaultLibrary() {
  // Empty text picks the default file, which is kept as no choice.
  choice_.Choose({});
}

void TLibraryForm::LibraryChosen() {
  // The old library and selection are dropped, because row ids belong to the library they came
  // from.
  library_.reset();
  GridMeasurements->clearSelection();
  // A hidden window only shows the new choice and sets stale_; it does not read the new library
  // now.
  if (isVisible()) {
    Refresh();
  } else {
    ShowChoice();
    stale_ = true;
  }
}

}  // namespace chromalyst::store::ui
