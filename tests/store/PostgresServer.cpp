#include "store/PostgresServer.h"

#include <fcntl.h>
#include <glob.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace chromalyst::testing {
namespace {

constexpr const char* kOwner = "chromalyst";
constexpr const char* kUnprivilegedUser = "nobody";

// Runs a program and waits; its output goes to `log`. Returns the exit status.
int Run(std::vector<std::string> args, const std::string& log) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// initdb and pg_ctl: on PATH, or in Debian's versioned folders (newest first).
std::string FindBinaries() {
  std::vector<std::string> folders;
  glob_t found{};
  if (::glob("/usr/lib/postgresql/*/bin", 0, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc; ++i) folders.push_back(found.gl_pathv[i]);
  }
  ::globfree(&found);
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
    return std::atoi(a.c_str() + std::strlen("/usr/lib/postgresql/")) >
           std::atoi(b.c_str() + std::strlen("/usr/lib/postgresql/"));
  });
  if (const char* path = std::getenv("PATH")) {
    std::string list = path;
    for (std::size_t start = 0; start <= list.size();) {
      const std::size_t end = std::min(list.find(':', start), list.size());
      folders.push_back(list.substr(start, end - start));
      start = end + 1;
    }
  }
  for (const std::string& folder : folders) {
    if (::access((folder + "/initdb").c_str(), X_OK) == 0 &&
        ::access((folder + "/pg_ctl").c_str(), X_OK) == 0) {
      return folder;
    }
  }
  return {};
}

std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (const char c : text) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

}  // namespace

bool PostgresTestsMustRun() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

PostgresServer* PostgresServer::Shared(std::string& why) {
  static std::unique_ptr<PostgresServer> server;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    auto candidate = std::unique_ptr<PostgresServer>(new PostgresServer);
    try {
      candidate->Initialise();
      server = std::move(candidate);
    } catch (const std::exception& e) {
      failure = std::string("no PostgreSQL server for the tests: ") + e.what();
    }
  }
  why = failure;
  return server.get();
}

void PostgresServer::Initialise() {
  binaries_ = FindBinaries();
  if (binaries_.empty())
    throw std::runtime_error("initdb and pg_ctl not found (package postgresql)");
  char pattern[] = "/tmp/chromalyst-pg-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  // The server refuses to run as root: it runs as an ordinary user, who owns
  // the folder; the socket is open to every local user of the folder.
  asNobody_ = ::geteuid() == 0;
  if (asNobody_) {
    const passwd* nobody = ::getpwnam(kUnprivilegedUser);
    if (nobody == nullptr) throw std::runtime_error("no user nobody to run the server as");
    if (::chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
      throw std::runtime_error("cannot hand the folder to nobody");
    }
    ::chmod(folder_.c_str(), 0755);
  }
  // Whatever happens to this program, the watchdog stops the server and
  // removes the folder once the pipe's write end closes.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const std::string stop = (asNobody_ ? std::string("runuser -u nobody -- ") : std::string()) +
                           Quoted(binaries_ + "/pg_ctl") + " -D " + Quoted(folder_ + "/data") +
                           " -m immediate stop >/dev/null 2>&1; rm -rf " + Quoted(folder_);
  const std::string script = "read line; " + stop;
  const pid_t watchdog = ::fork();
  if (watchdog == 0) {
    ::dup2(fds[0], STDIN_FILENO);
    ::setsid();
    ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[0]);
  watchdog_ = fds[1];

  std::vector<std::string> initdb{binaries_ + "/initdb",
                                  "-D",
                                  folder_ + "/data",
                                  "-A",
                                  "trust",
                                  "-U",
                                  kOwner,
                                  "-E",
                                  "UTF8",
                                  "--locale=C",
                                  "--no-sync"};
  if (asNobody_) initdb.insert(initdb.begin(), {"runuser", "-u", kUnprivilegedUser, "--"});
  if (Run(initdb, folder_ + "/initdb.log") != 0) {
    throw std::runtime_error("initdb failed; see " + folder_ + "/initdb.log");
  }
  Start();
}

void PostgresServer::Start() {
  const std::string options = "-c listen_addresses='' -k " + folder_ +
                              " -c fsync=off -c full_page_writes=off -c max_connections=50";
  std::vector<std::string> start{binaries_ + "/pg_ctl",
                                 "-D",
                                 folder_ + "/data",
                                 "-l",
                                 folder_ + "/server.log",
                                 "-w",
                                 "-o",
                                 options,
                                 "start"};
  if (asNobody_) start.insert(start.begin(), {"runuser", "-u", kUnprivilegedUser, "--"});
  if (Run(start, "/dev/null") != 0) {
    throw std::runtime_error("the server did not start; see " + folder_ + "/server.log");
  }
}

void PostgresServer::Stop() {
  std::vector<std::string> stop{
      binaries_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "fast", "-w", "stop"};
  if (asNobody_) stop.insert(stop.begin(), {"runuser", "-u", kUnprivilegedUser, "--"});
  Run(stop, "/dev/null");
}

PostgresServer::~PostgresServer() {
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  if (watchdog_ >= 0) ::close(watchdog_);
}

std::string PostgresServer::ConnectionString(const std::string& database) const {
  return "host=" + folder_ + " user=" + kOwner + " dbname=" + database;
}

std::string PostgresServer::NewDatabase() {
  const std::string name = "library" + std::to_string(++databases_);
  PGconn* admin = PQconnectdb(ConnectionString("postgres").c_str());
  std::string error;
  if (PQstatus(admin) != CONNECTION_OK) {
    error = PQerrorMessage(admin);
  } else {
    // The name is ours, made above from a counter.
    PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK) error = PQresultErrorMessage(result);
    PQclear(result);
  }
  PQfinish(admin);
  if (!error.empty()) throw std::runtime_error("cannot create a database: " + error);
  return ConnectionString(name);
}

}  // namespace chromalyst::testing
