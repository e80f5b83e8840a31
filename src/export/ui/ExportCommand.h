#pragma once

#include "export/ui/SaveHost.h"
#include "platform/desktop/ui/Dialogs.h"

namespace chromalyst::exporting::ui {

class TExcelForm;

// "Export to Excel": writes the report to the export file in the private
// folder and shows it in the workbook window, modally, with the acquisition
// paused until the window closes. A report that cannot be written is shown
// in an error box and no window opens; the acquisition resumes in any case.
class ExportCommand {
 public:
  ExportCommand(SaveHost host, desktop::IDialogs& dialogs, TExcelForm& workbook);

  void btnExcelClick();

 private:
  SaveHost host_;
  desktop::IDialogs& dialogs_;
  TExcelForm& workbook_;
};

}  // namespace chromalyst::exporting::ui
