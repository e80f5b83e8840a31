#pragma once

#include <QFrame>
#include <string>

#include "platform/language/Language.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace chromalyst::store::ui {

class RecordingSession;

// The main window's bar of the measurement library, along its bottom edge:
// the sample name, Capture, the Record switch with its interval, what this
// run has stored (or why recording stopped), and the Library button with
// its menu. It runs the Record switch itself; Capture and the Library
// commands are the window's (its keys run them too).
class CaptureBar final : public QFrame {
 public:
  static constexpr int kHeight = 32;

  CaptureBar(QWidget* window, RecordingSession& session);

  void SetLanguage(language::Language lang);
  // The sample name typed, trimmed.
  std::string SampleName() const;
  // Capture found no good frame to store.
  void ShowNoFrame();
  // Shows the counts and health of the recording.
  void ShowState();

  QLabel* lblSample = nullptr;
  QLineEdit* EdtSample = nullptr;
  QPushButton* btnCapture = nullptr;
  QPushButton* btnRecord = nullptr;
  QLabel* lblEvery = nullptr;
  QSpinBox* SpinEvery = nullptr;
  QLabel* lblRecordStatus = nullptr;
  QToolButton* btnLibrary = nullptr;
  QAction* actOpenLibrary = nullptr;
  QAction* actChooseLibrary = nullptr;

 private:
  RecordingSession& session_;
  language::Language language_ = language::Language::English;
  bool noFrame_ = false;  // the last capture found nothing to store
};

}  // namespace chromalyst::store::ui
