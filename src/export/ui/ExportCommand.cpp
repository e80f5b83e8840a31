#include "export/ui/ExportCommand.h"

#include "export/ui/ExcelUnit.h"

namespace chromalyst::exporting::ui {

ExportCommand::ExportCommand(SaveHost host, desktop::IDialogs& dialogs, TExcelForm& workbook,
                             std::function<QString()> exportFile)
    : host_(std::move(host)),
      dialogs_(dialogs),
      workbook_(workbook),
      exportFile_(std::move(exportFile)) {}

void ExportCommand::btnExcelClick() {
  host_.pauseAcquisition();
  bool written = false;
  try {
    WriteReportFile(host_, exportFile_());
    written = true;
  } catch (const std::exception& e) {
    desktop::ShowErrorReport(dialogs_, host_.window, QString::fromUtf8(e.what()));
  }
  if (written) {
    workbook_.SetFormatSettings(host_.reportInput().format);
    workbook_.PlaceOverMainWindow();
    workbook_.exec();
  }
  host_.resumeAcquisition();
}

}  // namespace chromalyst::exporting::ui
