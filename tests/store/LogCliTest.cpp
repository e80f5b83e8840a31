// chromalyst-cli log as a user runs it: frames in, one line per stored
// frame out; killed, out of space, or with its server gone, the library
// keeps what it said it stored.
#include <gtest/gtest.h>
#include <signal.h>

#include <random>

#include "fakes/ShellCommand.h"
#include "store/CliTestSupport.h"

namespace chromalyst::testing {
namespace {

using namespace std::chrono_literals;

TEST(LogCliTest, StoresTheDemoFramesAndSaysSo) {
  EnsureApplication();
  TempFolder folder;
  const std::string db = folder.Path().string() + "/lab.sqlite";
  const ShellResult r = RunShell(CliPath() + " log --demo --frames 3 --sample 'lamp 1' --db " + db +
                                     " 2>" + folder.Path().string() + "/err",
                                 ErrorOutput::Pass);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 3u);
  const std::vector<std::int64_t> ids = PrintedIds(r.lines);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3}));
  for (const char* key :
       {"\"taken_at\": \"", "\"sample\": \"lamp 1\"", "\"kind\": 0", "\"unit\": \"cd/m2\"",
        "\"x\": 0.31", "\"cct\": ", "\"duv\": ", "\"ra\": ", "\"mel_edi\": null"}) {
    EXPECT_NE(r.lines[0].find(key), std::string::npos) << key << " in " << r.lines[0];
  }
  const ShellResult err = RunShell("cat " + folder.Path().string() + "/err");
  EXPECT_NE(err.out.find("3 measurements stored in " + db), std::string::npos) << err.out;
  EXPECT_EQ(RawQuery(store::ParseLocation(db), {"SELECT COUNT(*) FROM measurements"}), "3");

  // Without an instrument named it does not start.
  EXPECT_EQ(RunShell(CliPath() + " log --db " + db).status, 2);
}

TEST(LogCliTest, KilledAtAnyMomentLeavesASoundLibrary) {
  EnsureApplication();
  TempFolder folder;
  const store::Location where = store::ParseLocation(folder.Path().string() + "/lab.sqlite");
  const auto instrument = LineRateInstrument();
  std::mt19937 random(20240305);  // the same moments every run
  std::uniform_int_distribution<int> afterMs(0, 1500);
  std::int64_t before = 0;
  for (int kill = 0; kill < 6; ++kill) {
    ChildProcess log(kCli,
                     {"log", "--port", "1=" + instrument->PtyPath(), "--db", where.path, "--json"});
    ASSERT_NE(log.WaitFor({"\"id\":"}, 30s), "") << "nothing stored before kill " << kill;
    const int wait = afterMs(random);
    log.WaitFor({"never printed"}, std::chrono::milliseconds(wait));
    EXPECT_EQ(log.Wait(10s, SIGKILL), 128 + SIGKILL);
    log.WaitFor({"never printed"}, 200ms);  // what was printed before the kill
    const std::vector<std::int64_t> printed = PrintedIds(log.seen);

    // It opens, is whole, and holds every frame it said it stored.
    EXPECT_EQ(RawQuery(where, {"PRAGMA integrity_check"}), "ok") << "kill " << kill;
    EXPECT_EQ(Held(where, printed), static_cast<std::int64_t>(printed.size()))
        << "kill " << kill << " after " << wait << " ms";
    const std::int64_t now = std::stoll(RawQuery(where, {"SELECT COUNT(*) FROM measurements"}));
    EXPECT_GE(now, before + static_cast<std::int64_t>(printed.size()));
    before = now;
    EXPECT_EQ(store::Store::Open(where)->Count({}), now);
  }
}

TEST(LogCliTest, StopsOnAFullDiskAndKeepsWhatItStored) {
  EnsureApplication();
  TempFolder folder;
  const store::Location where = store::ParseLocation(folder.Path().string() + "/lab.sqlite");
  const auto instrument = LineRateInstrument();
  // The files may not grow past 100 KiB; past it a write fails as on a full disk.
  const ShellResult r = RunShell("ulimit -f 200; trap '' XFSZ; exec " + CliPath() +
                                     " log --seconds 60 --json --port 1=" + instrument->PtyPath() +
                                     " --db " + where.path + " 2>&1",
                                 ErrorOutput::Merge);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("has reached the largest file size allowed. Recording stopped"),
            std::string::npos)
      << r.out;
  const std::vector<std::int64_t> printed = PrintedIds(r.lines);
  EXPECT_FALSE(printed.empty());
  EXPECT_EQ(RawQuery(where, {"PRAGMA integrity_check"}), "ok");
  EXPECT_EQ(Held(where, printed), static_cast<std::int64_t>(printed.size()));
  const ShellResult list = RunShell(CliPath() + " history list --json --db " + where.path);
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(PrintedIds(list.lines), printed);
}

TEST(LogCliTest, FramesWaitOutAStoppedServerAndArriveOnce) {
  EnsureApplication();
  PostgresServer* server = nullptr;
  CHROMALYST_NEED_POSTGRES(server);
  TempFolder folder;
  ScopedEnvironment data("XDG_DATA_HOME", folder.Path().string());  // the spool's home
  const std::string connection = server->NewDatabase();
  const store::Location where = store::ParseLocation(connection);
  const auto instrument = LineRateInstrument();
  constexpr int kFrames = 300;  // some seven seconds
  ChildProcess log(kCli, {"log", "--port", "1=" + instrument->PtyPath(), "--db", connection,
                          "--frames", std::to_string(kFrames), "--json"});
  ASSERT_NE(log.WaitFor({"\"id\":"}, 30s), "");
  log.WaitFor({"never printed"}, 500ms);
  server->Stop();
  log.WaitFor({"never printed"}, 2s);
  server->Start();
  // Read on while it finishes, so its output never fills the pipe.
  EXPECT_NE(log.WaitFor({"measurements stored in"}, 120s), "");
  EXPECT_EQ(log.Wait(30s), 0);

  const std::vector<std::int64_t> printed = PrintedIds(log.seen);
  EXPECT_EQ(printed.size(), static_cast<std::size_t>(kFrames));
  EXPECT_EQ(std::set<std::int64_t>(printed.begin(), printed.end()).size(),
            static_cast<std::size_t>(kFrames));
  EXPECT_EQ(RawQuery(where, {"SELECT COUNT(*) FROM measurements"}), std::to_string(kFrames));
  EXPECT_EQ(RawQuery(where, {"SELECT COUNT(DISTINCT measurement_key) FROM measurements"}),
            std::to_string(kFrames));
  EXPECT_EQ(Held(where, printed), kFrames);
  bool waited = false;
  for (const std::string& line : log.seen) {
    if (line.find("frames wait in the local spool") != std::string::npos) waited = true;
  }
  EXPECT_TRUE(waited) << "the server's absence went unnoticed";
}

}  // namespace
}  // namespace chromalyst::testing
