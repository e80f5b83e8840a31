/*
 * Three commands share one shape. Each first takes a timestamp with Stamp, which also writes it
 * into EditTime, then runs its work inside Paused, so the acquisition resumes after a normal
 * return and after an exception. The table command offers "<stamp>.txt" and writes the report. The
 * graph command picks the chart from ComboBox1 and saves it as a picture. The screen command grabs
 * a window-sized area of the primary screen and writes a quality-100 JPEG named
 * "<stamp>_PrtSc.jpg" into the current folder.
 */
#include "export/ui/SaveCommands.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Error.h"
#include "platform/chart/TChart.h"
#include "platform/files/AtomicFile.h"
#include "platform/format/DateFormat.h"
#include "platform/jpeg/JpegWriter.h"

namespace chromalyst::exporting::ui {
namespace {

constexpr int kSnapshotQuality = 100;

// Item indexes of ComboBox5 above this are the standards on the zoomed xy
// diagram (Chart4).
constexpr int kLastUnzoomedStandard = 5;

QImage GrabScreen(const QRect& area) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  // Window id 0 grabs from the whole desktop. With no primary screen the result is a null image,
  // which the snapshot skips.
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

std::string JpegOf(const QImage& image) {
  // After conversion each pixel is 3 bytes. bytesPerLine is passed as the row stride because rows
  // may carry padding.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const std::span<const std::uint8_t> data(rgb.constBits(),
                                           static_cast<std::size_t>(rgb.sizeInBytes()));
  return jpeg::EncodeJpeg(
      {rgb.width(), rgb.height(), data, static_cast<std::size_t>(rgb.bytesPerLine())},
      kSnapshotQuality);
}

}  // namespace

SaveCommands::SaveCommands(SaveHost host, desktop::IDialogs& dialogs)
    : host_(std::move(host)), dialogs_(dialogs) {}

desktop::SaveDialogOptions SaveCommands::TableDialog() {
  return {.name = QStringLiteral("SaveDialog"),
          .title = QStringLiteral("Save as..."),
          .filters = {QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("Все файлы (*.*)")},
          .defaultSuffix = QStringLiteral("txt"),
          .fileName = {},
          .picturePreview = false};
}

desktop::SaveDialogOptions SaveCommands::PictureDialog() {
  return {
      .name = QStringLiteral("SavePicDialog"),
      .title = QStringLiteral("Save as..."),
      .filters = {QStringLiteral("Монохромный рисунок (*.bmp)"), QStringLiteral("Все файлы (*.*)")},
      .defaultSuffix = QStringLiteral("bmp"),
      .fileName = {},
      .picturePreview = true};
}

QString SaveCommands::Stamp() {
  // host_.now, when set, replaces the system clock. The result is read back from EditTime, so the
  // file names match what that field shows.
  const QDateTime now = host_.now ? host_.now() : QDateTime::currentDateTime();
  host_.setEditTime(QString::fromStdString(format::SaveTimeStamp(ToLocalDateTime(now))));
  return host_.editTime();
}

template <class Work>
void SaveCommands::Paused(Work&& work) {
  host_.pauseAcquisition();
  try {
    work();
  } catch (...) {
    host_.resumeAcquisition();
    throw;
  }
  host_.resumeAcquisition();
}

// "CIE 1976" gives Chart2 with "_76uv.bmp". "CIE 1931" gives Chart1, or Chart4 past
// kLastUnzoomedStandard, both with "_31xy.bmp". Any other text gives nullptr and leaves suffix
// untouched.
chart::TChart* SaveCommands::ChartToSave(QString* suffix) const {
  const QString text = host_.comboBox1();
  auto pick = [&](const char* s, int number) {
    if (suffix != nullptr) *suffix = QString::fromLatin1(s);
    return host_.chart(number);
  };
  if (text == QStringLiteral("CIE 1931"))
    return pick("_31xy.bmp", host_.comboBox5Index() > kLastUnzoomedStandard ? 4 : 1);
  if (text == QStringLiteral("CIE 1976")) return pick("_76uv.bmp", 2);
  if (text == QStringLiteral("CIE rg xy")) return pick("_CIErg.bmp", 3);
  if (text == QStringLiteral("Special CRI") || text == QStringLiteral("CRI"))
    return pick("_CRI.bmp", 5);
  return nullptr;
}

void SaveCommands::btnTableClick() {
  const QString stamp = Stamp();
  Paused([&] {
    desktop::SaveDialogOptions options = TableDialog();
    options.fileName = stamp + QStringLiteral(".txt");
    const std::optional<QString> path = dialogs_.SaveFileName(host_.window, options);
    if (!path) return;
    desktop::FollowChosenFolder(*path);
    InWindowLanguage(host_, [&] { WriteReportFile(host_, *path); });
  });
}

void SaveCommands::btnGraphClick() {
  const QString stamp = Stamp();
  Paused([&] {
    QString suffix;
    // When the selector names no chart, the dialog offers the name it offered last.
    if (ChartToSave(&suffix) != nullptr) pictureFileName_ = stamp + suffix;
    desktop::SaveDialogOptions options = PictureDialog();
    options.fileName = pictureFileName_;
    const std::optional<QString> path = dialogs_.SaveFileName(host_.window, options);
    if (!path) return;
    desktop::FollowChosenFolder(*path);
    // The selector is read again: it may have changed while the dialog was open.
    if (chart::TChart* chart = ChartToSave(nullptr))
      InWindowLanguage(host_, [&] { chart->SavePicture(*path); });
  });
}

void SaveCommands::BtnPrtScClick() {
  const QString stamp = Stamp();
  Paused([&] {
    try {
      const QSize size = host_.window->frameGeometry().size();
      const QRect area(QPoint(0, 0), size);
      const QImage image = host_.grabScreen ? host_.grabScreen(area) : GrabScreen(area);
      // A failed grab writes nothing.
      if (image.isNull()) return;
      const QString path = QDir::current().filePath(stamp + QStringLiteral("_PrtSc.jpg"));
      // Only Error is swallowed below. Any other exception still leaves through Paused.
      files::WriteFileAtomically(path.toStdString(), JpegOf(image));
    } catch (const Error&) {
      // A snapshot that cannot be written is dropped without a word.
    }
  });
}

}  // namespace chromalyst::exporting::ui
