#pragma once

// A throwaway PostgreSQL server for one test program: initdb into a fresh
// temporary folder, listening only on a Unix socket in that folder, run as
// user nobody when the tests run as root. Started on first use, stopped and
// removed when the program ends (a watchdog process does it should the
// program die first).

#include <string>

namespace chromalyst::testing {

class PostgresServer {
 public:
  // The one server of this program, started on first use; nullptr when it
  // cannot start, with the reason in `why`. Under CI (CI=true) the reason
  // fails the test instead: there the PostgreSQL tests never skip.
  static PostgresServer* Shared(std::string& why);

  // A new, empty database on the server; its libpq connection string.
  std::string NewDatabase();
  // A connection string for `database` as the server's owner.
  std::string ConnectionString(const std::string& database) const;
  std::string SocketFolder() const { return folder_; }

  // The server goes away (fast shutdown: sessions are ended) and comes back.
  void Stop();
  void Start();

  ~PostgresServer();

 private:
  PostgresServer() = default;
  void Initialise();

  std::string folder_;  // holds data/, the socket and the log
  std::string binaries_;
  bool asNobody_ = false;
  int watchdog_ = -1;  // write end of the watchdog's pipe
  int databases_ = 0;
};

// Under CI the PostgreSQL tests must not skip: a missing server fails them.
bool PostgresTestsMustRun();

}  // namespace chromalyst::testing

// In a test: the shared server, or skip (fail under CI) with the reason.
#define CHROMALYST_NEED_POSTGRES(server)                                        \
  do {                                                                          \
    std::string whyNoServer;                                                    \
    server = ::chromalyst::testing::PostgresServer::Shared(whyNoServer);        \
    if (server == nullptr) {                                                    \
      if (::chromalyst::testing::PostgresTestsMustRun()) FAIL() << whyNoServer; \
      GTEST_SKIP() << whyNoServer;                                              \
    }                                                                           \
  } while (false)
