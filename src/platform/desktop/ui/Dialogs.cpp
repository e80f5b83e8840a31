/*
 * Wraps Qt's non-native file dialogs for saving and opening, and adds the program's own checks. A
 * save dialog opens again when the chosen folder is missing or the user declines to create a new
 * file. It returns only a confirmed path, or nothing when cancelled. ShowErrorReport shows the
 * error text through an IDialogs implementation. FollowChosenFolder makes a chosen file's folder
 * the process's current folder.
 */
#include "platform/desktop/ui/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

#include "platform/format/ErrorReportText.h"

namespace chromalyst::desktop {
namespace {

// Qt's dialog asks before overwriting; the question before creating a new
// file is ours.
bool ConfirmCreation(QWidget* parent, const QString& path) {
  // An existing file needs no question here; the overwrite question comes from the dialog itself.
  if (QFileInfo::exists(path)) return true;
  const QString text = QStringLiteral("%1\nThis file does not exist.\nCreate the file?")
                           .arg(QDir::toNativeSeparators(path));
  return QMessageBox::question(parent, QStringLiteral("Save as..."), text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The picture dialog shows the picture under the cursor beside the list.
void AddPicturePreview(QFileDialog& dialog) {
  // The preview is added only when the dialog's layout is a grid, as for Qt's own dialog;
  // otherwise the dialog stays as it is.
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) return;
  auto* preview = new QLabel(&dialog);
  preview->setObjectName(QStringLiteral("Preview"));
  preview->setFixedSize(160, 160);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  // Placed in a new column to the right of the existing ones, on the row that holds the file list.
  grid->addWidget(preview, 1, grid->columnCount(), 1, 1);
  // The image loads again at each change of the current entry; a folder or a file that is not a
  // picture gives a null image and clears the preview.
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    const QImage picture(path);
    preview->setPixmap(picture.isNull()
                           ? QPixmap()
                           : QPixmap::fromImage(picture.scaled(preview->size(), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)));
  });
}

// The program's own file dialog (the same on every desktop), named for tests.
void SetUpFileDialog(QFileDialog& dialog, const QString& name, const QStringList& filters,
                     QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode) {
  dialog.setObjectName(name);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(fileMode);
  dialog.setNameFilters(filters);
  dialog.setSizeGripEnabled(true);
}

}  // namespace

std::optional<QString> RunSaveFileDialog(QWidget* parent, const SaveDialogOptions& options) {
  QFileDialog dialog(parent, options.title);
  SetUpFileDialog(dialog, options.name, options.filters, QFileDialog::AcceptSave,
                  QFileDialog::AnyFile);
  dialog.setDefaultSuffix(options.defaultSuffix);
  if (options.picturePreview) AddPicturePreview(dialog);
  // The offered name is taken relative to the current folder: "spectrum.txt" opens in the current
  // folder with that name, "out/spectrum.txt" in its "out" subfolder.
  const QFileInfo offered(QDir::current(), options.fileName);
  dialog.setDirectory(options.fileName.isEmpty() ? QDir::current() : offered.dir());
  if (!options.fileName.isEmpty()) dialog.selectFile(offered.fileName());
  // A missing folder or a declined creation shows the dialog again, so only cancelling or a
  // confirmed path leaves the loop.
  while (dialog.exec() == QDialog::Accepted) {
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    if (!QFileInfo(chosen.front()).dir().exists()) continue;  // the folder must exist
    if (ConfirmCreation(parent, chosen.front())) return chosen.front();
  }
  return std::nullopt;
}

std::optional<QString> RunOpenFileDialog(QWidget* parent, const OpenDialogOptions& options) {
  QFileDialog dialog(parent, options.title);
  SetUpFileDialog(dialog, options.name, options.filters, QFileDialog::AcceptOpen,
                  QFileDialog::ExistingFile);
  dialog.setDirectory(QDir::current());
  // A cancelled dialog and an empty selection both give nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

void ShowErrorReport(IDialogs& dialogs, QWidget* parent, const QString& errorText) {
  // The QString goes through std::string, since the report text is built by the format library.
  const std::string text = format::GeneralErrorReportText(errorText.toStdString());
  dialogs.Message(parent, ApplicationTitle, QString::fromStdString(text), DialogIcon::Error,
                  DialogButtons::Ok);
}

void FollowChosenFolder(const QString& chosenPath) {
  // The folder of the chosen file becomes current, made absolute so a relative choice does not
  // depend on the folder it was resolved against.
  QDir::setCurrent(QFileInfo(chosenPath).absolutePath());
}

}  // namespace chromalyst::desktop
