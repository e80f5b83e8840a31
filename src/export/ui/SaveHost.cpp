/*
 * Helpers shared by the save and export commands. They convert and format times, pick the window's
 * language and re-throw file errors in it, and write the measurement report, which is only applied
 * to the window after the file is written.
 */
#include "export/ui/SaveHost.h"

#include <QLocale>
#include <QRegularExpression>

#include "platform/Error.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileError.h"

namespace chromalyst::exporting::ui {

format::LocalDateTime ToLocalDateTime(const QDateTime& time) {
  const QDate d = time.date();
  const QTime t = time.time();
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

QString LongTimeText(const QTime& time) {
  QString pattern = QLocale::system().timeFormat(QLocale::LongFormat);
  // The zone ("t", "tttt") says nothing about a measurement taken here.
  pattern.remove(QRegularExpression(QStringLiteral("\\s*t+")));
  return QLocale::system().toString(time, pattern.trimmed());
}

language::Language WindowLanguage(const SaveHost& host) {
  // Without lblLand, "eng" is used, so the texts are English.
  return language::ForMostTexts(host.lblLand ? host.lblLand() : "eng");
}

void InWindowLanguage(const SaveHost& host, const std::function<void()>& save) {
  try {
    save();
  } catch (const files::FileError& e) {
    throw Error(e.Text(WindowLanguage(host)));
  }
}

// input.now and timeText come from one clock reading. reportWritten runs only after the atomic
// write succeeded, so a failed write leaves the window as it was.
void WriteReportFile(const SaveHost& host, const QString& path) {
  ReportInput input = host.reportInput();
  const QDateTime now = host.now ? host.now() : QDateTime::currentDateTime();
  input.now = ToLocalDateTime(now);
  input.timeText = LongTimeText(now.time()).toStdString();
  const MeasurementReport report = WriteMeasurementReport(input);
  files::WriteFileAtomically(path.toStdString(), report.bytes);
  host.reportWritten(report);
}

}  // namespace chromalyst::exporting::ui
