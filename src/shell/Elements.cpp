/*
 * Registers the compiled-in picture resources once per process and builds stretched picture labels
 * from them.
 */
#include "shell/Elements.h"

#include <QLabel>
#include <QPixmap>

// Outside any namespace, as the resource start-up function requires.
static void RegisterPictures() {
  Q_INIT_RESOURCE(chromalyst);
}

namespace chromalyst::shell {

void EnsurePictures() {
  // A function-local static is initialised only once, even with concurrent first calls, so later
  // calls skip registration.
  static const bool registered = [] {
    RegisterPictures();
    return true;
  }();
  (void)registered;
}

QLabel* MakePicture(QWidget* parent, const QString& name, const QString& resource, int left,
                    int top, int width, int height) {
  EnsurePictures();
  auto* picture = new QLabel(parent);
  picture->setObjectName(name);
  picture->setScaledContents(true);
  picture->setPixmap(QPixmap(resource));
  picture->setGeometry(left, top, width, height);
  return picture;
}

}  // namespace chromalyst::shell
