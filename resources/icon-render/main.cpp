// chromalyst-icon-render: renders the program icon (SVG) as a square PNG of
// a given size, for the icon theme. Runs at build time, on no display.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdio>

#include "platform/desktop/PrivateFolder.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: chromalyst-icon-render ICON.svg OUTPUT.png SIZE\n", stderr);
    return 2;
  }
  chromalyst::desktop::ProvideRuntimeFolder();
  QGuiApplication app(argc, argv);
  bool sizeOk = false;
  const int size = QString::fromLocal8Bit(argv[3]).toInt(&sizeOk);
  if (!sizeOk || size < 8 || size > 1024) {
    std::fprintf(stderr, "chromalyst-icon-render: bad size %s\n", argv[3]);
    return 2;
  }
  QImageReader reader(QString::fromLocal8Bit(argv[1]));
  reader.setScaledSize(QSize(size, size));
  const QImage icon = reader.read();
  if (icon.isNull()) {
    std::fprintf(stderr, "chromalyst-icon-render: %s: %s\n", argv[1],
                 reader.errorString().toLocal8Bit().constData());
    return 1;
  }
  if (!icon.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "chromalyst-icon-render: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
