/*
 * Draws a Scene with QPainter, both for the window and for PNG output. ScenePng renders into an
 * image and returns the encoded bytes. When the process has no Qt application, it first creates a
 * temporary offscreen QGuiApplication so that text can be drawn.
 */
#include "quality/ui/ScenePainter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/desktop/PrivateFolder.h"

namespace chromalyst::quality {
namespace {

QColor ToQColor(Colour c) {
  return QColor(c.r, c.g, c.b, c.a);
}

}  // namespace

void PaintScene(QPainter& painter, const Scene& scene) {
  // Saving and restoring hands the caller's pen, brush, font and hints back unchanged.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, scene.width, scene.height), ToQColor(scene.background));
  for (const SceneShape& s : scene.shapes) {
    QPolygonF polygon;
    for (const auto& p : s.points) polygon << QPointF(p.x, p.y);
    // An alpha-0 stroke or fill maps to no pen or no brush, matching "none" in the SVG.
    QPen pen = s.stroke.a == 0 ? QPen(Qt::NoPen) : QPen(ToQColor(s.stroke), s.strokeWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(s.fill.a == 0 ? QBrush(Qt::NoBrush) : QBrush(ToQColor(s.fill)));
    if (s.closed)
      painter.drawPolygon(polygon);
    else
      painter.drawPolyline(polygon);
  }
  for (const SceneText& t : scene.texts) {
    QFont font = painter.font();
    // The pixel size is truncated to an int, with a minimum of 1.
    font.setPixelSize(std::max(1, static_cast<int>(t.pixelSize)));
    painter.setFont(font);
    painter.setPen(ToQColor(t.colour));
    const QString text = QString::fromStdString(t.text);
    QPointF at(t.at.x, t.at.y);
    // Centred text is shifted left by half its advance; vertically the position stays the
    // baseline.
    if (t.centred) at.rx() -= painter.fontMetrics().horizontalAdvance(text) / 2.0;
    painter.drawText(at, text);
  }
  painter.restore();
}

std::string ScenePng(const Scene& scene) {
  // Text needs a GUI application; a command-line caller has none.
  std::unique_ptr<QGuiApplication> own;
  // Static because QGuiApplication requires argc and argv to stay valid for as long as the
  // application exists.
  static int argc = 1;
  static char name[] = "chromalyst";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    // The offscreen platform is used unless one is already chosen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    desktop::ProvideRuntimeFolder();
    // `own` destroys this application when ScenePng returns.
    own = std::make_unique<QGuiApplication>(argc, argv);
  }
  QImage image(scene.width, scene.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    // The painter is scoped so it finishes before the image is saved.
    QPainter painter(&image);
    PaintScene(painter, scene);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed encoding yields an empty string.
  if (!image.save(&buffer, "PNG")) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace chromalyst::quality
