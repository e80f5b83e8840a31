#pragma once

#include <QObject>
#include <string>

#include "store/Location.h"

namespace chromalyst::store::ui {

// Which library the window shows and the recording fills: the one named
// with --db for this run, else the one kept in the program's settings
// (value "Library"), else the default file. A PostgreSQL connection is kept
// without its password; a password typed into the connection lasts for
// this run only.
class LibraryChoice final : public QObject {
  Q_OBJECT

 public:
  // The library kept in the settings, else the default file.
  explicit LibraryChoice(QObject* parent = nullptr);

  const Location& Current() const { return current_; }

  // The library the user typed (empty: the default file) from now on,
  // kept for the next runs. Throws chromalyst::Error when a connection
  // string does not parse; the choice then stays.
  void Choose(const std::string& text);

  // The library named on the command line (--db): for this run only, the
  // settings stay. Throws chromalyst::Error when a connection string does
  // not parse.
  void UseForThisRun(const std::string& text);

  // The value kept in the settings; empty when none is.
  static std::string KeptChoice();

 signals:
  void Changed();

 private:
  Location current_;
};

}  // namespace chromalyst::store::ui
