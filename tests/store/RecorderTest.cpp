// The recorder: every frame handed in is stored once, off the caller's
// thread; with PostgreSQL away, frames wait in the spool and arrive once.
#include "store/Recorder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "store/RawDatabase.h"
#include "store/StoreTestSupport.h"

namespace chromalyst::testing {
namespace {

using store::Measurement;
using store::Quantity;

// Base timestamp in milliseconds; the frames in these tests are offsets from it, and only the gaps
// between their times enter the checks.
constexpr std::int64_t kNoon = 1709640000000;

// Collects what the recorder tells, from its thread.
class Collector : public store::RecorderListener {
 public:
  // Keeps each stored measurement's id and its Value, with -1 where Value is unset. Because the
  // recorder calls this from its own thread, every field is changed under the lock.
  void OnStored(std::span<const Measurement> stored, const store::RecorderCounts&) override {
    std::lock_guard lock(mutex_);
    for (const Measurement& m : stored) {
      ids.push_back(m.id);
      values.push_back(m[Quantity::Value].value_or(-1));
    }
  }
  // A lost server adds to losses and a server that comes back adds to backs, so one outage gives
  // exactly one loss however many frames fall inside it.
  void OnServer(bool reachable, const std::string&, const store::RecorderCounts&) override {
    std::lock_guard lock(mutex_);
    (reachable ? backs : losses)++;
  }
  // The tests require this list to stay empty; any failure report makes them fail.
  void OnFailed(store::Failure, const std::string& text, const store::RecorderCounts&) override {
    std::lock_guard lock(mutex_);
    failures.push_back(text);
  }
  // Locked reads for polling through WaitUntil while the recorder thread may still be writing. The
  // fields themselves are read directly only after Stop() has returned.
  std::size_t Stored() {
    std::lock_guard lock(mutex_);
    return ids.size();
  }
  int Losses() {
    std::lock_guard lock(mutex_);
    return losses;
  }

  // Guards ids, values, failures, losses and backs together.
  std::mutex mutex_;
  std::vector<std::int64_t> ids;
  std::vector<double> values;
  std::vector<std::string> failures;
  int losses = 0, backs = 0;
};

class RecorderTest : public LibraryTest {
 protected:
  // The spool sits inside the test's temporary folder, so each test starts without one, and a test
  // can plant a spool where the recorder will look for it.
  store::RecorderOptions Options() {
    store::RecorderOptions o;
    o.where = location_;
    o.commitAfter = std::chrono::milliseconds(50);
    o.retryAfter = std::chrono::milliseconds(100);
    o.spoolFolder = folder_.Path().string() + "/spool";
    return o;
  }
};

TEST_P(RecorderTest, StoresEveryFrameHandedInOnce) {
  Collector collector;
  store::Recorder recorder(Options(), collector);
  // The 60 ms pauses at i = 0, 40, 80 and 120 outlast the 50 ms commitAfter, so the frames reach
  // the recorder in several bursts instead of one.
  for (std::uint32_t i = 0; i < 150; ++i) {
    EXPECT_TRUE(recorder.Add(TestFrame(kNoon + i * 24, 1000 + i)));
    if (i % 40 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  const store::RecorderCounts counts = recorder.Stop();
  EXPECT_EQ(counts.taken, 150u);
  EXPECT_EQ(counts.stored, 150u);
  EXPECT_EQ(counts.lost, 0u);
  EXPECT_TRUE(collector.failures.empty());
  ASSERT_EQ(collector.ids.size(), 150u);
  // A set of the reported ids as large as the list means that no measurement was reported twice.
  EXPECT_EQ(std::set<std::int64_t>(collector.ids.begin(), collector.ids.end()).size(), 150u);
  // Value i must come from frame i, so this also checks order. For example, i = 3 is 1003 tenths,
  // which becomes 100.3f and is compared after widening to double.
  for (std::size_t i = 0; i < collector.values.size(); ++i) {
    const auto tenths = static_cast<std::uint32_t>(1000 + i);
    EXPECT_DOUBLE_EQ(collector.values[i], static_cast<double>(static_cast<float>(tenths) / 10.0f));
  }
  // Every frame TestFrame makes is counted under the sample "burn-in", so the library holds all
  // 150 frames.
  EXPECT_EQ(store_->Count({.sample = "burn-in"}), 150);
  // Once Stop() has returned, Add refuses frames and returns false.
  EXPECT_FALSE(recorder.Add(TestFrame(kNoon + 5000, 1)));  // stopped
}

TEST_P(RecorderTest, KeepsOneFrameEverySoOften) {
  Collector collector;
  store::RecorderOptions options = Options();
  options.everyMs = 1000;
  store::Recorder recorder(options, collector);
  // Every 300 ms for 3 s: taken at 0, 1200 and 2400 ms.
  std::vector<std::int64_t> taken;
  for (std::int64_t t = 0; t <= 3000; t += 300) {
    if (recorder.Add(TestFrame(kNoon + t, 100))) taken.push_back(t);
  }
  // The spacing is counted from the last frame taken. 300 to 900 are under 1000 ms after 0, 1200
  // is taken, and the next must be at least 2200, which gives 2400. A fixed 1000 ms grid would
  // take 2100 instead.
  EXPECT_EQ(taken, (std::vector<std::int64_t>{0, 1200, 2400}));
  EXPECT_EQ(recorder.Stop().stored, 3u);
}

// Each RecorderTest runs twice, once on each engine.
INSTANTIATE_TEST_SUITE_P(Engines, RecorderTest,
                         ::testing::Values(TestEngine::Sqlite, TestEngine::Postgresql), EngineName);

// A separate fixture, so that the tests below are instantiated on PostgreSQL alone.
class PostgresqlRecorderTest : public RecorderTest {};

TEST_P(PostgresqlRecorderTest, FramesWaitWhileTheServerIsAwayAndArriveOnce) {
  PostgresServer* server = nullptr;
  // Sets server, which this test later stops and starts.
  CHROMALYST_NEED_POSTGRES(server);
  Collector collector;
  store::Recorder recorder(Options(), collector);
  std::uint32_t next = 0;
  // next carries on across calls, so no two frames share a time or a value across the three
  // phases.
  auto hand = [&](int count) {
    for (int i = 0; i < count; ++i, ++next) {
      recorder.Add(TestFrame(kNoon + next * 24, 1000 + next));
      if (i % 10 == 9) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  hand(50);
  // All of the first 50 must be stored before the stop, so the 60 frames that follow are exactly
  // the ones handed in while the server is away.
  ASSERT_TRUE(WaitUntil([&] { return collector.Stored() == 50; }));
  server->Stop();
  hand(60);
  // All 60 frames handed in during the outage wait in the spool. The single outage is reported
  // once.
  ASSERT_TRUE(WaitUntil([&] { return recorder.Counts().waiting == 60; }));
  EXPECT_EQ(collector.Losses(), 1);
  server->Start();
  hand(40);
  // 50 + 60 + 40: the spooled frames arrive once the server is back, beside the 40 new ones.
  ASSERT_TRUE(WaitUntil([&] { return collector.Stored() == 150; }));
  const store::RecorderCounts counts = recorder.Stop();
  EXPECT_EQ(counts.stored, 150u);
  EXPECT_EQ(counts.waiting, 0u);
  EXPECT_TRUE(collector.failures.empty());
  // None missing, none twice: in the library and in what was reported.
  EXPECT_EQ(RawQuery(location_, {"SELECT COUNT(*) FROM measurements"}), "150");
  EXPECT_EQ(RawQuery(location_, {"SELECT COUNT(DISTINCT measurement_key) FROM measurements"}),
            "150");
  // Each frame has its own value, so 150 distinct photometric entries also show that no row was
  // written twice.
  EXPECT_EQ(RawQuery(location_, {"SELECT COUNT(DISTINCT photometric) FROM measurements"}), "150");
  EXPECT_EQ(std::set<std::int64_t>(collector.ids.begin(), collector.ids.end()).size(), 150u);
  // After Stop() the spool, opened as a store of its own, holds no measurements.
  EXPECT_EQ(
      RawQuery(store::ParseLocation(recorder.SpoolPath()), {"SELECT COUNT(*) FROM measurements"}),
      "0");
}

TEST_P(PostgresqlRecorderTest, SendsTheSpoolOfAnEarlierRunOnce) {
  // An earlier run sent a batch whose acknowledgement never came: it is in
  // the server and still in the spool, beside one the server never got.
  store::Deriver deriver;
  // Deriver turns a frame into the measurement the recorder would store.
  std::vector<Measurement> sent{deriver.FromFrame(TestFrame(kNoon, 111))};
  store_->Insert(sent);
  const std::int64_t sentId = sent[0].id;
  std::vector<Measurement> spooled{sent[0], deriver.FromFrame(TestFrame(kNoon + 1, 222))};
  // The spool path the recorder derives from the same location and folder, so the recorder finds
  // this file when it starts.
  const std::string spoolPath = store::SpoolFile(location_, Options().spoolFolder);
  std::filesystem::create_directories(Options().spoolFolder);
  // The spool store is opened only for this insert and closed at the end of the statement.
  store::Store::Open(store::ParseLocation(spoolPath))->Insert(spooled);

  Collector collector;
  store::Recorder recorder(Options(), collector);
  // No frame is handed in, so both stored measurements come from the spool. The one already on the
  // server counts as stored and is not added again.
  const store::RecorderCounts counts = recorder.Stop();
  EXPECT_EQ(counts.stored, 2u);
  EXPECT_EQ(counts.waiting, 0u);
  ASSERT_EQ(collector.ids.size(), 2u);
  // The resent measurement keeps the id the server gave it first.
  EXPECT_EQ(collector.ids[0], sentId);
  // Two rows, not three, so the resent measurement was merged by its key.
  EXPECT_EQ(store_->Count({}), 2);
}

TEST_P(PostgresqlRecorderTest, RefusesToStartWithoutTheServer) {
  Collector collector;
  store::RecorderOptions options = Options();
  // libpq reads a host beginning with "/" as a socket directory. No server listens in the
  // temporary folder, so the constructor throws.
  options.where = store::ParseLocation("host=" + folder_.Path().string() + " dbname=none");
  EXPECT_THROW(store::Recorder(options, collector), store::StoreError);
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresqlRecorderTest, ::testing::Values(TestEngine::Postgresql),
                         EngineName);

}  // namespace
}  // namespace chromalyst::testing
