/*
 * Pauses the acquisition and writes the report to the workbook's export file. Only if that write
 * succeeded does it give the workbook window the report's number format and the window language,
 * centre it and run it modally. A write error goes to the error report, and the acquisition
 * resumes either way.
 */
#include "export/ui/ExportCommand.h"

#include "export/ui/ExcelUnit.h"
#include "platform/files/FileError.h"

namespace chromalyst::exporting::ui {

ExportCommand::ExportCommand(SaveHost host, desktop::IDialogs& dialogs, TExcelForm& workbook)
    : host_(std::move(host)), dialogs_(dialogs), workbook_(workbook) {}

void ExportCommand::btnExcelClick() {
  host_.pauseAcquisition();
  bool written = false;
  try {
    WriteReportFile(host_, workbook_.ExportFile());
    written = true;
  } catch (const std::exception& e) {
    desktop::ShowErrorReport(dialogs_, host_.window,
                             QString::fromStdString(files::ErrorText(e, WindowLanguage(host_))));
  }
  if (written) {
    workbook_.SetFormatSettings(host_.reportInput().format);
    workbook_.SetLanguage(WindowLanguage(host_));
    workbook_.PlaceOverMainWindow();
    workbook_.exec();
  }
  host_.resumeAcquisition();
}

}  // namespace chromalyst::exporting::ui
