#pragma once

#include <QString>

#include "export/ui/SaveHost.h"
#include "platform/desktop/ui/Dialogs.h"

namespace chromalyst::exporting::ui {

// The three save commands of the main window: the table (the measurement
// report as text), the diagram (the chart on the right as a bitmap) and the
// snapshot (the window's screen area as a JPEG). Each stamps EditTime, pauses
// the acquisition for its work and resumes it whatever the outcome. Errors of
// the table and the diagram escape to the caller, which shows them in the
// general error report; the snapshot fails silently.
class SaveCommands {
 public:
  SaveCommands(SaveHost host, desktop::IDialogs& dialogs);

  void btnTableClick();
  void btnGraphClick();
  void BtnPrtScClick();

  // The dialogs' settings, as they are offered next.
  static desktop::SaveDialogOptions TableDialog();
  static desktop::SaveDialogOptions PictureDialog();

 private:
  QString Stamp();
  template <class Work>
  void Paused(Work&& work);
  // The chart ComboBox1 names (nullptr for other texts) and its file suffix.
  chart::TChart* ChartToSave(QString* suffix) const;

  SaveHost host_;
  desktop::IDialogs& dialogs_;
  QString pictureFileName_;  // what SavePicDialog offered last
};

}  // namespace chromalyst::exporting::ui
