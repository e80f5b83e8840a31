/*
 * Reads the maker's texts from a JSON resource compiled into the program. The resource is parsed
 * once, on first use, and every accessor then reads from that one object. A resource that is
 * missing or malformed throws instead of giving texts.
 */
#include "shell/MakerData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "shell/Elements.h"

namespace chromalyst::shell {

namespace {

// A function-local static is initialised on the first call only, and the initialisation is
// thread-safe. If the lambda throws, the static stays uninitialised, so the next call tries again.
const QJsonObject& Data() {
  static const QJsonObject data = [] {
    EnsurePictures();  // registers the compiled-in resources, this file among them
    QFile file(QStringLiteral(":/maker.json"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("maker.json is not built in");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
      throw std::runtime_error("maker.json: " + error.errorString().toStdString());
    }
    return document.object();
  }();
  return data;
}

// A key that is missing, or that holds a value other than a string, gives an empty QString.
QString Text(const char* key) {
  return Data().value(QLatin1String(key)).toString();
}

}  // namespace

QString MakerName() {
  return Text("name");
}
QString MakerNotice() {
  return Text("notice");
}
QString SupportEmail() {
  return Text("supportEmail");
}
QString WebAddress() {
  return Text("webAddress");
}
QString SecondWebAddress() {
  return Text("secondWebAddress");
}
QString SiteWatermark() {
  return Text("siteWatermark");
}

// A missing block or language gives an empty list. An entry that is not a string becomes an empty
// line.
QStringList ContactBlock(bool russian) {
  const QJsonArray lines = Data()
                               .value(QLatin1String("contactBlock"))
                               .toObject()
                               .value(QLatin1String(russian ? "rus" : "eng"))
                               .toArray();
  QStringList block;
  for (const QJsonValue& line : lines) block << line.toString();
  return block;
}

}  // namespace chromalyst::shell
