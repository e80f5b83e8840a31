#include "export/ui/SaveHost.h"

#include <QLocale>
#include <QRegularExpression>

#include "export/AtomicFile.h"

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

void WriteReportFile(const SaveHost& host, const QString& path) {
  ReportInput input = host.reportInput();
  const QDateTime now = host.now ? host.now() : QDateTime::currentDateTime();
  input.now = ToLocalDateTime(now);
  input.timeText = LongTimeText(now.time()).toStdString();
  const MeasurementReport report = WriteMeasurementReport(input);
  WriteFileAtomically(path.toStdString(), report.bytes);
  host.reportWritten(report);
}

}  // namespace chromalyst::exporting::ui
