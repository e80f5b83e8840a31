// The real save dialog, driven by a timer as a user would answer it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "export/ExportTestSupport.h"
#include "export/ui/FolderGuard.h"
#include "export/ui/SaveCommands.h"
#include "fakes/DialogFakes.h"

namespace chromalyst::exporting::ui {
namespace {

// Answers whatever modal window shows up: the file dialog with `name`, the
// creation question with `create`.
struct ModalAnswers {
  // What the scripted user types and answers; the seen fields and questions record what the file
  // dialog and the message boxes showed.
  QString name;
  QMessageBox::StandardButton create = QMessageBox::Yes;
  QString seenTitle;
  QStringList seenFilters;
  QString seenSuffix;
  QString seenFile;
  bool preview = false;
  QStringList questions;

  // Polls every 10 ms from the event loop the modal dialog runs; the timer belongs to owner and
  // ends with it.
  void Start(QObject* owner) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, [this] { Answer(); });
    timer->start(10);
  }
  // A message box gets the create button; a file dialog is filled and accepted on its first visit
  // and rejected on any later one.
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      questions << box->text();
      box->button(create)->click();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog == nullptr) {
      return;
    } else if (!seenTitle.isEmpty()) {
      // seenTitle is set on the first visit, so reaching this means the dialog came back.
      dialog->reject();  // back after the question: the user gives up
    } else {
      seenTitle = dialog->windowTitle();
      seenFilters = dialog->nameFilters();
      seenSuffix = dialog->defaultSuffix();
      seenFile = dialog->selectedFiles().value(0);
      preview = dialog->findChild<QLabel*>(QStringLiteral("Preview")) != nullptr;
      dialog->selectFile(name);
      // Invoked by name through Qt's meta-object system, since accept is a slot.
      QMetaObject::invokeMethod(dialog, "accept");  // the Save button
    }
  }
};

// A name typed without a suffix comes back with the txt default suffix, in the current folder. The
// table dialog also offers its stamped name there, has no preview and asks once before creating
// the file.
TEST(SaveFileDialog, OffersTheNameInTheCurrentFolderAndAsksBeforeCreating) {
  testing::CurrentFolderGuard guard;
  ScratchFolder folder;
  QDir::setCurrent(QString::fromStdString(folder.Path()));
  QObject owner;
  ModalAnswers answers;
  answers.name = QStringLiteral("new report");
  answers.Start(&owner);
  desktop::SaveDialogOptions options = SaveCommands::TableDialog();
  options.fileName = QStringLiteral("05_03_24 14.07.09.txt");
  const std::optional<QString> chosen = desktop::RunSaveFileDialog(nullptr, options);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, QString::fromStdString(folder.File("new report.txt")));  // default suffix
  EXPECT_EQ(answers.seenTitle, "Save as...");
  EXPECT_EQ(answers.seenFilters, options.filters);
  EXPECT_EQ(answers.seenSuffix, "txt");
  EXPECT_EQ(answers.seenFile, QString::fromStdString(folder.File("05_03_24 14.07.09.txt")));
  EXPECT_FALSE(answers.preview);
  ASSERT_EQ(answers.questions.size(), 1);
  EXPECT_TRUE(answers.questions[0].contains("Create the file?"));
}

// No sends the user back to the dialog, which the script then rejects, so nothing is chosen; the
// picture dialog has the Preview label.
TEST(SaveFileDialog, NoToTheCreationQuestionReturnsToTheDialog) {
  ScratchFolder folder;
  QObject owner;
  ModalAnswers answers;
  answers.name = QString::fromStdString(folder.File("picture.bmp"));
  answers.create = QMessageBox::No;
  answers.Start(&owner);
  const std::optional<QString> chosen =
      desktop::RunSaveFileDialog(nullptr, SaveCommands::PictureDialog());
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(answers.preview);
  EXPECT_EQ(answers.questions.size(), 1);
}

}  // namespace
}  // namespace chromalyst::exporting::ui
