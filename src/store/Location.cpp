/*
 * Turns the --db text into a Location, a SQLite path or libpq parameters, and writes it back three
 * ways that differ only in the password: masked for display, left out for keeping, or whole for
 * the connection. It also finds the per-user data folder and makes folders open to their owner
 * only.
 */
#include "store/Location.h"

#include <libpq-fe.h>

#include <sys/stat.h>
#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Error.h"
#include "store/Store.h"

namespace chromalyst::store {
namespace {

constexpr const char* kPasswordKeyword = "password";
constexpr const char* kMaskedPassword = "*****";

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// A libpq value: bare when it can be, else single-quoted with \ and ' escaped.
std::string QuotedValue(const std::string& value) {
  // An empty value, or one with a blank, quote or backslash, is quoted: "my pass" becomes 'my
  // pass', "a'b" becomes 'a\'b', and an empty one becomes ''.
  const bool bare = !value.empty() && value.find_first_of(" \t\n\r\f\v'\\") == std::string::npos;
  if (bare) return value;
  std::string quoted = "'";
  for (const char c : value) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

std::string Joined(const Location& location, bool withPassword, bool masked) {
  std::string text;
  for (const auto& [keyword, value] : location.parameters) {
    std::string shown = value;
    // The password is skipped for Kept, replaced by kMaskedPassword for Shown, and given as it is
    // only by ConnectionString.
    if (keyword == kPasswordKeyword) {
      if (!withPassword) continue;
      if (masked) shown = kMaskedPassword;
    }
    if (!text.empty()) text += ' ';
    text += keyword + "=" + QuotedValue(shown);
  }
  return text;
}

struct OptionsFree {
  void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

Location ParsePostgresql(const std::string& text, bool mustParse, bool& parsed) {
  char* error = nullptr;
  // PQconninfoParse returns every keyword libpq knows, ending at a null keyword, with val null for
  // those not given; on failure it returns null.
  std::unique_ptr<PQconninfoOption, OptionsFree> options(PQconninfoParse(text.c_str(), &error));
  Location location;
  location.engine = Engine::Postgresql;
  parsed = options != nullptr;
  if (!options) {
    std::string reason = error != nullptr ? error : "out of memory";
    PQfreemem(error);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    if (mustParse) throw Error("The connection string does not parse: " + reason + ".");
    // With mustParse false, parsed stays false and the caller takes the text as a file name.
    return location;
  }
  // Where first, then who; the rest in libpq's order.
  static const std::vector<std::string> kFirst{"host",   "hostaddr", "port",
                                               "dbname", "user",     "password"};
  // Keywords outside kFirst all rank kFirst.size(), so the stable sort puts host, hostaddr, port,
  // dbname, user and password first and leaves the rest in libpq's order.
  const auto rank = [](const std::string& keyword) {
    return static_cast<std::size_t>(std::find(kFirst.begin(), kFirst.end(), keyword) -
                                    kFirst.begin());
  };
  for (const PQconninfoOption* o = options.get(); o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    const std::string value = o->val;
    // The SQL driver reads ';' as a separator of its own.
    if (value.find(';') != std::string::npos) {
      throw Error(std::string("The connection parameter ") + o->keyword +
                  " holds a ';', which cannot be passed on; give it in a service file.");
    }
    location.parameters.emplace_back(o->keyword, value);
  }
  std::stable_sort(location.parameters.begin(), location.parameters.end(),
                   [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
  return location;
}

}  // namespace

std::string Location::Shown() const {
  if (engine == Engine::Sqlite) return path;
  const std::string joined = Joined(*this, true, true);
  return "PostgreSQL " + (joined.empty() ? std::string("(libpq defaults)") : joined);
}

std::string Location::Kept() const {
  return engine == Engine::Sqlite ? path : Joined(*this, false, false);
}

std::string Location::ConnectionString() const {
  return Joined(*this, true, false);
}

std::string DataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/Chromalyst";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : "/") + "/.local/share/Chromalyst";
}

void MakePrivateFolders(const std::string& path) {
  // The search starts after the first character so a leading slash makes no empty name: "/a/b"
  // makes "/a", then "/a/b" from substr up to npos; EEXIST is passed over, so existing folders
  // keep their own mode.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      throw StoreError(Failure::CannotOpen,
                       "Cannot make the folder " + part + ": " + std::strerror(errno));
    }
    if (slash == std::string::npos) return;
  }
}

Location DefaultLocation() {
  Location location;
  location.path = DataFolder() + "/measurements.sqlite";
  return location;
}

Location ParseLocation(const std::string& text) {
  if (text.empty()) return DefaultLocation();
  bool parsed = false;
  // A URI must parse; a text with '=' becomes PostgreSQL only when libpq parses it, so
  // "run=2.sqlite", whose run is no libpq keyword, falls through to a SQLite file.
  if (StartsWith(text, "postgresql://") || StartsWith(text, "postgres://")) {
    return ParsePostgresql(text, true, parsed);
  }
  if (text.find('=') != std::string::npos) {
    Location location = ParsePostgresql(text, false, parsed);
    if (parsed) return location;
  }
  Location location;
  location.path = text;
  return location;
}

}  // namespace chromalyst::store
