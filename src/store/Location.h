#pragma once

#include <string>
#include <utility>
#include <vector>

namespace chromalyst::store {

enum class Engine { Sqlite, Postgresql };

// Where a measurement library lives: a SQLite file, or a PostgreSQL database
// named by a libpq connection string. A password is never kept by us: libpq
// finds it in ~/.pgpass, PGPASSFILE or a service file; one written into the
// connection string is used for the connection and shown masked.
struct Location {
  Engine engine = Engine::Sqlite;
  std::string path;  // SQLite: the file
  // PostgreSQL: the parameters given (libpq keywords and values), in libpq's order.
  std::vector<std::pair<std::string, std::string>> parameters;

  // What the user is shown: the file, or the connection with its password masked.
  std::string Shown() const;
  // The connection without its password, as a libpq connection string; the
  // file for SQLite. Fit to be kept in settings and to name the spool by.
  std::string Kept() const;
  // The libpq connection string with every parameter, password included, for
  // the connection itself and nothing else.
  std::string ConnectionString() const;
};

// The per-user data folder: $XDG_DATA_HOME/Chromalyst, or
// ~/.local/share/Chromalyst when XDG_DATA_HOME is unset or not absolute.
std::string DataFolder();

// Makes the folder and whatever parents it lacks, each open to its owner
// only. Throws StoreError (Failure::CannotOpen) when one cannot be made.
void MakePrivateFolders(const std::string& path);

// The library a first capture creates: measurements.sqlite in DataFolder().
Location DefaultLocation();

// What --db or the window's setting names: empty for the default library; a
// URI "postgresql://..." or "postgres://...", or a libpq "key=value ..."
// connection string, for PostgreSQL; anything else is a SQLite file. Throws
// chromalyst::Error when a connection string does not parse.
Location ParseLocation(const std::string& text);

}  // namespace chromalyst::store
