#pragma once

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

#include "export/MeasurementReport.h"
#include "platform/language/Language.h"

class QWidget;

namespace chromalyst::chart {
class TChart;
}

namespace chromalyst::exporting::ui {

// What the save and export commands need from the main window. The window
// fills it when it creates the commands; every member is required unless
// marked otherwise.
struct SaveHost {
  QWidget* window = nullptr;  // parent of the dialogs; its frame sizes the snapshot
  std::function<void()> pauseAcquisition;
  std::function<void()> resumeAcquisition;
  // The record, the window texts, the converted value and the number
  // settings as they are now; the moment of writing is filled in here.
  std::function<ReportInput()> reportInput;
  // Applies what a written report changed: the converted value, and stale
  // CRI results cleared (texts to "0", Series96 emptied).
  std::function<void(const MeasurementReport&)> reportWritten;
  std::function<QString()> editTime;  // the text of EditTime
  std::function<void(const QString&)> setEditTime;
  std::function<QString()> comboBox1;  // diagram selector text
  std::function<int()> comboBox5Index;
  // Chart1 .. Chart5 by number.
  std::function<chart::TChart*(int)> chart;

  // Optional: the clock (local time), the screen copy of a rectangle, and
  // `lblLand` for the texts of failed saves (English without it).
  std::function<QDateTime()> now;
  std::function<QImage(const QRect&)> grabScreen;
  std::function<std::string()> lblLand;
};

// The language the window's texts are in now.
language::Language WindowLanguage(const SaveHost& host);

// Runs a save; a file that cannot be written is told in the window's
// language (files::FileError), any other error passes unchanged.
void InWindowLanguage(const SaveHost& host, const std::function<void()>& save);

// A local time as the formats take it.
format::LocalDateTime ToLocalDateTime(const QDateTime& time);

// The user's long time format without a time zone, as the report writes it.
QString LongTimeText(const QTime& time);

// Writes the report of the window's measurement to `path` (atomically) and
// applies its effects on the window. Throws chromalyst::Error.
void WriteReportFile(const SaveHost& host, const QString& path);

}  // namespace chromalyst::exporting::ui
