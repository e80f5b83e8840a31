// What --db names, and how a connection is shown and kept.
#include "store/Location.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Error.h"

namespace chromalyst::store {
namespace {

TEST(LocationTest, TellsFilesFromConnections) {
  struct Case {
    const char* text;
    Engine engine;
    const char* shown;
    const char* kept;
  };
  const std::vector<Case> cases{
      {"lab.sqlite", Engine::Sqlite, "lab.sqlite", "lab.sqlite"},
      {"/data/a=b.sqlite", Engine::Sqlite, "/data/a=b.sqlite", "/data/a=b.sqlite"},
      {"postgresql://anna@lab.example/measurements", Engine::Postgresql,
       "PostgreSQL host=lab.example dbname=measurements user=anna",
       "host=lab.example dbname=measurements user=anna"},
      // A password in the string is used, never shown, never kept.
      {"postgres://anna:s3cret@lab:5433/m?sslmode=require", Engine::Postgresql,
       "PostgreSQL host=lab port=5433 dbname=m user=anna password=***** sslmode=require",
       "host=lab port=5433 dbname=m user=anna sslmode=require"},
      {"host=/run/pg dbname='my lab' password='it\\'s'", Engine::Postgresql,
       "PostgreSQL host=/run/pg dbname='my lab' password=*****", "host=/run/pg dbname='my lab'"},
      {"service=lab", Engine::Postgresql, "PostgreSQL service=lab", "service=lab"},
  };
  for (const Case& c : cases) {
    const Location l = ParseLocation(c.text);
    EXPECT_EQ(l.engine, c.engine) << c.text;
    EXPECT_EQ(l.Shown(), c.shown) << c.text;
    EXPECT_EQ(l.Kept(), c.kept) << c.text;
    EXPECT_EQ(l.Kept().find("s3cret"), std::string::npos);
  }
  EXPECT_NE(ParseLocation("postgresql://anna:s3cret@lab/m").ConnectionString().find("s3cret"),
            std::string::npos);
}

TEST(LocationTest, RefusesAConnectionThatDoesNotParse) {
  EXPECT_THROW(ParseLocation("postgresql://lab/m?nosuch=1"), Error);
  EXPECT_THROW(ParseLocation("host=lab options='-c a=1;b'"), Error);
}

TEST(LocationTest, DefaultsToTheDataFolder) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string before = saved != nullptr ? saved : "";
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(ParseLocation("").path, "/srv/data/Chromalyst/measurements.sqlite");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/anna", 1);
  EXPECT_EQ(DataFolder(), "/home/anna/.local/share/Chromalyst");
  ::setenv("HOME", home.c_str(), 1);
  if (saved != nullptr) {
    ::setenv("XDG_DATA_HOME", before.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace chromalyst::store
