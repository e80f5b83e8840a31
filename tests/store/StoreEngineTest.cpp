// The library on both engines: what goes in comes out, filters choose the
// right measurements, statistics match figures worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "store/RawDatabase.h"
#include "store/StoreTestSupport.h"

// GCC 12 optimising (Release) takes the string of a filter made with
// designated initialisers in a table of cases for maybe uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace chromalyst::testing {
namespace {

using store::Filter;
using store::Measurement;
using store::Quantity;

constexpr std::int64_t kMinute = 60'000;
// 2024-03-05 12:00:00 UTC.
constexpr std::int64_t kNoon = 1709640000000;

// Ids in the order of the rows.
std::vector<std::int64_t> Ids(const std::vector<Measurement>& rows) {
  std::vector<std::int64_t> ids;
  for (const Measurement& m : rows) ids.push_back(m.id);
  return ids;
}

class StoreEngineTest : public LibraryTest {
 protected:
  // Stores the measurements in one batch; returns their ids in order.
  std::vector<std::int64_t> Store(std::vector<Measurement> batch) {
    store_->Insert(batch);
    return Ids(batch);
  }
  // Only ids are collected, so whatever the flag does to the loaded fields has no effect here.
  std::vector<std::int64_t> Chosen(const Filter& filter) {
    std::vector<std::int64_t> ids;
    store_->ForEach(filter, false, [&](const Measurement& m) { ids.push_back(m.id); });
    return ids;
  }
};

TEST_P(StoreEngineTest, KeepsEveryFieldOfAMeasurement) {
  // Cyrillic, guillemets and quotes test the text round trip. The frame bytes 0 and 255 and the
  // tiny MelanopicEdi test binary and small-number storage.
  Measurement m = Made(kNoon + 123, "Лампа 7 «warm»",
                       {{Quantity::Value, 512.5},
                        {Quantity::ChromaX, 0.4476},
                        {Quantity::Cct, 2856},
                        {Quantity::Duv, -0.0003},
                        {Quantity::Wavelength, 583},
                        {Quantity::MelanopicEdi, 1.0e-7}});
  m.note = "after 30 min, it's \"on\"";
  m.operatorName = "anna";
  m.instrument = "Orvex-KQ";
  m.port = "/dev/ttyUSB0";
  m.frame = {'T', 'A', 'A', 'F', 0, 255, 7};
  m.wavelengths = {380.0f, 386.7f, 780.0f};
  m.spectrum = {0.0001f, 1.0f, 0.3333f};
  // bare has no head, unit or spectrum, so the empty and unset paths are stored too.
  Measurement bare = Made(kNoon + 124, "");
  bare.head.reset();
  bare.unit.clear();
  bare.wavelengths.clear();
  bare.spectrum.clear();
  const std::vector<std::int64_t> ids = Store({m, bare});
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_GT(ids[0], 0);
  // Ids are positive and increase in batch order.
  EXPECT_LT(ids[0], ids[1]);

  const std::optional<Measurement> back = store_->Load(ids[0]);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->key, m.key);
  EXPECT_EQ(back->takenAtMs, kNoon + 123);
  EXPECT_EQ(back->sample, "Лампа 7 «warm»");
  EXPECT_EQ(back->note, m.note);
  EXPECT_EQ(back->operatorName, "anna");
  EXPECT_EQ(back->instrument, "Orvex-KQ");
  EXPECT_EQ(back->port, "/dev/ttyUSB0");
  EXPECT_EQ(back->head, 1);
  EXPECT_EQ(back->unit, "lx");
  EXPECT_EQ(back->frame, m.frame);
  EXPECT_EQ(back->wavelengths, m.wavelengths);
  EXPECT_EQ(back->spectrum, m.spectrum);
  for (const Quantity q : store::AllQuantities()) {
    // Every quantity is compared, including those left unset, which must come back unset.
    EXPECT_EQ((*back)[q], m[q]) << store::QuantityKey(q);
  }

  const std::optional<Measurement> empty = store_->Load(ids[1]);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->head);
  EXPECT_TRUE(empty->frame.empty());
  EXPECT_TRUE(empty->spectrum.empty());
  // An unknown id gives an empty optional, not an error.
  EXPECT_FALSE(store_->Load(ids[1] + 1000));
}

TEST_P(StoreEngineTest, StoresAResentMeasurementOnce) {
  Measurement m = Made(kNoon, "lamp");
  const std::int64_t first = Store({m})[0];
  // The same key again, with a new one beside it: the first keeps its id.
  Measurement again = m;
  // The id is cleared, so only the key can tie this measurement to the stored one.
  again.id = 0;
  const std::vector<std::int64_t> ids = Store({Made(kNoon + 1, "lamp"), again});
  EXPECT_EQ(ids[1], first);
  EXPECT_NE(ids[0], first);
  // Two rows: the resent measurement did not add a third.
  EXPECT_EQ(store_->Count({}), 2);
}

TEST_P(StoreEngineTest, NeverHandsOutAnIdAgain) {
  const std::vector<std::int64_t> ids = Store({Made(kNoon, "a"), Made(kNoon + 1, "b")});
  EXPECT_EQ(store_->Delete(std::vector<std::int64_t>{ids[1]}), 1);
  const std::int64_t next = Store({Made(kNoon + 2, "c")})[0];
  // Deleting the highest id does not free it: the next insert still gets a larger one.
  EXPECT_GT(next, ids[1]);
}

TEST_P(StoreEngineTest, FiltersChooseTheMeasurements) {
  // Six measurements a minute apart; names with LIKE's own wildcards in them.
  const std::vector<std::int64_t> id =
      Store({Made(kNoon, "Lamp A"), Made(kNoon + kMinute, "lamp b"),
             Made(kNoon + 2 * kMinute, "LED 100%"), Made(kNoon + 3 * kMinute, "LED_1"),
             Made(kNoon + 4 * kMinute, "Лампа"), Made(kNoon + 5 * kMinute, "Lamp A")});
  struct Case {
    const char* what;
    Filter filter;
    std::vector<std::int64_t> expected;
  };
  // Sample patterns take * and ?, ignore case (Cyrillic too), and treat % and _ as plain
  // characters. since and until are inclusive. last keeps the newest n, listed oldest first, and 0
  // keeps none.
  const std::vector<Case> cases{
      {"nothing set: every one", {}, id},
      {"a glob, either case", {.sample = "LAMP*"}, {id[0], id[1], id[5]}},
      {"one character", {.sample = "lamp ?"}, {id[0], id[1], id[5]}},
      {"a percent sign is itself", {.sample = "led 100%"}, {id[2]}},
      {"an underscore is itself", {.sample = "led_?"}, {id[3]}},
      {"an underscore matches nothing else", {.sample = "led_1%"}, {}},
      {"Cyrillic, either case", {.sample = "ЛАМПА"}, {id[4]}},
      {"since, inclusive", {.sinceMs = kNoon + 4 * kMinute}, {id[4], id[5]}},
      {"until, inclusive", {.untilMs = kNoon + kMinute}, {id[0], id[1]}},
      {"a window",
       {.sinceMs = kNoon + kMinute, .untilMs = kNoon + 3 * kMinute},
       {id[1], id[2], id[3]}},
      {"the last two", {.last = 2}, {id[4], id[5]}},
      {"the last of a sample", {.sample = "lamp a", .last = 1}, {id[5]}},
      {"more than there are", {.sample = "led*", .last = 10}, {id[2], id[3]}},
      {"the last none", {.last = 0}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Chosen(c.filter), c.expected) << c.what;
    // Count must choose the same measurements as ForEach.
    EXPECT_EQ(store_->Count(c.filter), static_cast<std::int64_t>(c.expected.size())) << c.what;
  }
}

TEST_P(StoreEngineTest, ReadsOnPastChunksOfEqualTimes) {
  // More rows than one chunk, many at the same millisecond: each once, in order.
  std::vector<Measurement> batch;
  // i / 1000 puts 1000 rows at each of the first two milliseconds and 600 at the third, so many
  // chunk boundaries fall between equal times.
  for (int i = 0; i < 2600; ++i) batch.push_back(Made(kNoon + i / 1000, "s"));
  const std::vector<std::int64_t> ids = Store(batch);
  EXPECT_EQ(Chosen({}), ids);
  std::int64_t full = 0;
  store_->ForEach({.last = 1200}, true, [&](const Measurement& m) {
    // The last 1200 of 2600 start at ids[1400]. With the flag set each row carries the two-point
    // spectrum that Made gives it.
    EXPECT_EQ(m.id, ids[static_cast<std::size_t>(1400 + full)]);
    EXPECT_EQ(m.spectrum.size(), 2u);
    ++full;
  });
  EXPECT_EQ(full, 1200);
}

TEST_P(StoreEngineTest, SumsUpAsWorkedOutByHand) {
  // value 1, 2, 3, 4: mean 2.5, sample sd sqrt(5/3); CCT once only; Ra never.
  Store({Made(kNoon, "a", {{Quantity::Value, 1}, {Quantity::Cct, 3000}}),
         Made(kNoon + 1, "a", {{Quantity::Value, 2}}), Made(kNoon + 2, "a", {{Quantity::Value, 3}}),
         Made(kNoon + 3, "a", {{Quantity::Value, 4}}),
         Made(kNoon + 4, "other", {{Quantity::Value, 1000}})});
  const std::vector<Quantity> asked{Quantity::Value, Quantity::Cct, Quantity::Ra};
  const auto stats = store_->Statistics({.sample = "a"}, asked);
  ASSERT_EQ(stats.size(), 3u);
  const store::Summary& value = stats[0];
  EXPECT_EQ(value.n, 4);
  EXPECT_DOUBLE_EQ(value.mean, 2.5);
  EXPECT_DOUBLE_EQ(value.sd, std::sqrt(5.0 / 3.0));
  EXPECT_EQ(value.min, 1);
  EXPECT_EQ(value.max, 4);
  const store::Summary& cct = stats[1];
  EXPECT_EQ(cct.n, 1);
  EXPECT_EQ(cct.mean, 3000);
  EXPECT_TRUE(std::isnan(cct.sd));
  const store::Summary& ra = stats[2];
  EXPECT_EQ(ra.n, 0);
  EXPECT_TRUE(std::isnan(ra.mean));
}

TEST_P(StoreEngineTest, StandardDeviationKeepsItsDigitsFarFromZero) {
  // Values around 1e9 differing by 1, 2, 3: sd 1 exactly; a sum of squares
  // would lose it.
  Store({Made(kNoon, "a", {{Quantity::TristimulusY, 1e9 + 1}}),
         Made(kNoon + 1, "a", {{Quantity::TristimulusY, 1e9 + 2}}),
         Made(kNoon + 2, "a", {{Quantity::TristimulusY, 1e9 + 3}})});
  const std::vector<Quantity> asked{Quantity::TristimulusY};
  EXPECT_DOUBLE_EQ(store_->Statistics({}, asked)[0].sd, 1.0);
}

TEST_P(StoreEngineTest, SurveySumsUpAndTrendsInTimeOrderWhateverTheStoringOrder) {
  // Stored out of time order, as an import or a spool sent late leaves them.
  const std::vector<std::int64_t> id =
      Store({Made(kNoon + 3 * kMinute, "a", {{Quantity::Value, 4}, {Quantity::Cct, 3300}}),
             Made(kNoon + kMinute, "a", {{Quantity::Value, 2}}),
             Made(kNoon, "a", {{Quantity::Value, 1}, {Quantity::Cct, 3000}}),
             Made(kNoon + 2 * kMinute, "b", {{Quantity::Value, 10}, {Quantity::Cct, 3200}})});
  struct Case {
    const char* what;
    Filter filter;
    std::int64_t n;
    double mean;
    std::vector<std::int64_t> trend;  // the ids with a CCT, oldest first
  };
  // "the last two" is chosen by time, not by storing order: id[0] at +3 min and id[3] at +2 min,
  // with values 4 and 10, so the mean is 7. "until" keeps id[2] and id[1], so (1 + 2) / 2.
  const std::vector<Case> cases{
      {"every one", {}, 4, 17.0 / 4, {id[2], id[3], id[0]}},
      {"a sample", {.sample = "a"}, 3, 7.0 / 3, {id[2], id[0]}},
      {"until", {.untilMs = kNoon + kMinute}, 2, 1.5, {id[2]}},
      {"since", {.sinceMs = kNoon + kMinute}, 3, 16.0 / 3, {id[3], id[0]}},
      {"the last two", {.last = 2}, 2, 7, {id[3], id[0]}},
  };
  const std::vector<Quantity> asked{Quantity::Value, Quantity::Cct};
  for (const Case& c : cases) {
    const store::Store::Overview overview = store_->Survey(c.filter, asked, Quantity::Cct);
    ASSERT_EQ(overview.summaries.size(), 2u) << c.what;
    EXPECT_EQ(overview.summaries[0].n, c.n) << c.what;
    EXPECT_DOUBLE_EQ(overview.summaries[0].mean, c.mean) << c.what;
    std::vector<std::int64_t> trend;
    for (const store::TimedValue& r : overview.series) trend.push_back(r.id);
    EXPECT_EQ(trend, c.trend) << c.what;
    // The same as asked one at a time.
    const std::vector<store::Summary> alone = store_->Statistics(c.filter, asked);
    EXPECT_EQ(alone[1].n, overview.summaries[1].n) << c.what;
    EXPECT_DOUBLE_EQ(alone[1].mean, overview.summaries[1].mean) << c.what;
    EXPECT_EQ(store_->Series(c.filter, Quantity::Cct).size(), overview.series.size()) << c.what;
  }
  // 3000, 3200, 3300: squares about the mean 140,000 / 3, over n - 1.
  const store::Summary cct = store_->Survey({}, asked, Quantity::Value).summaries[1];
  EXPECT_EQ(cct.n, 3);
  EXPECT_DOUBLE_EQ(cct.sd, std::sqrt(70000.0 / 3.0));
  EXPECT_EQ(cct.min, 3000);
  EXPECT_EQ(cct.max, 3300);
}

TEST_P(StoreEngineTest, PagesSortEitherWayWithUndefinedLast) {
  const std::vector<std::int64_t> id = Store(
      {Made(kNoon, "b", {{Quantity::Ra, 80}}), Made(kNoon + 1, "a"),
       Made(kNoon + 2, "c", {{Quantity::Ra, 95}}), Made(kNoon + 3, "d", {{Quantity::Ra, 70}})});
  using store::Sort;
  // Ra ascending is 70, 80, 95. id[1] has no Ra, and it comes last in either direction.
  EXPECT_EQ(Ids(store_->Page({}, {Sort::By::Quantity, Quantity::Ra, false}, 0, 10)),
            (std::vector<std::int64_t>{id[3], id[0], id[2], id[1]}));
  EXPECT_EQ(Ids(store_->Page({}, {Sort::By::Quantity, Quantity::Ra, true}, 0, 10)),
            (std::vector<std::int64_t>{id[2], id[0], id[3], id[1]}));
  // By sample a, b, c, d: offset 1 skips "a" (id[1]), and a count of 2 gives b and c.
  EXPECT_EQ(Ids(store_->Page({}, {Sort::By::Sample, Quantity::Value, false}, 1, 2)),
            (std::vector<std::int64_t>{id[0], id[2]}));
  EXPECT_EQ(Ids(store_->Page({}, {Sort::By::Time, Quantity::Value, true}, 0, 2)),
            (std::vector<std::int64_t>{id[3], id[2]}));
  // Every quantity has its statement: each sorts.
  for (const Quantity q : store::AllQuantities()) {
    // Sorting on a quantity that no row has still returns every row.
    EXPECT_EQ(store_->Page({}, {Sort::By::Quantity, q, false}, 0, 10).size(), 4u)
        << store::QuantityKey(q);
  }
}

TEST_P(StoreEngineTest, SeriesSkipsUndefinedAndDeleteTakesTheChosen) {
  const std::vector<std::int64_t> id =
      Store({Made(kNoon, "a", {{Quantity::Cct, 3000}}), Made(kNoon + kMinute, "a"),
             Made(kNoon + 2 * kMinute, "b", {{Quantity::Cct, 3100}})});
  // The measurement without CCT is skipped, and the rest come in time order.
  const std::vector<store::TimedValue> series = store_->Series({}, Quantity::Cct);
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].id, id[0]);
  EXPECT_EQ(series[0].value, 3000);
  EXPECT_EQ(series[1].takenAtMs, kNoon + 2 * kMinute);
  // Delete by filter removes both "a" rows, including the one without a CCT.
  EXPECT_EQ(store_->Delete({.sample = "a"}), 2);
  EXPECT_EQ(Chosen({}), (std::vector<std::int64_t>{id[2]}));
}

TEST_P(StoreEngineTest, SeveralProgramsRecordAtOnce) {
  // Two connections, as two programs, each storing its batches.
  constexpr int kBatches = 20, kPerBatch = 25;
  auto record = [&](const std::string& sample) {
    // Each thread opens its own connection, as a separate program would.
    auto own = store::Store::Open(location_);
    for (int b = 0; b < kBatches; ++b) {
      std::vector<Measurement> batch;
      for (int i = 0; i < kPerBatch; ++i) batch.push_back(Made(kNoon + b, sample));
      own->Insert(batch);
    }
  };
  std::thread other([&] { record("second"); });
  record("first");
  other.join();
  EXPECT_EQ(store_->Count({.sample = "first"}), kBatches * kPerBatch);
  EXPECT_EQ(store_->Count({.sample = "second"}), kBatches * kPerBatch);
}

// A session the server ends (a shutdown, an administrator) is a lost server,
// never a refusal, whether it was idle or inside a transaction when it
// ended: on the first the recorder spools, on the second it stops recording.
TEST(StoreServerTest, AnEndedSessionIsALostServerAndReconnectCarriesOn) {
  EnsureApplication();
  PostgresServer* server = nullptr;
  CHROMALYST_NEED_POSTGRES(server);
  const store::Location where = store::ParseLocation(server->NewDatabase());
  auto library = store::Store::Open(where);
  // Ends every session on this database except locker's own, which leaves the library's session
  // among those ended.
  const std::string endOthers =
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
      "current_database() AND pid <> pg_backend_pid()";
  // "1" means one other session, the library's insert, is blocked on a lock.
  const std::string waitingOthers =
      "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
      "pid <> pg_backend_pid() AND wait_event_type = 'Lock'";
  PGconn* locker = PQconnectdb(where.ConnectionString().c_str());
  ASSERT_EQ(PQstatus(locker), CONNECTION_OK) << PQerrorMessage(locker);
  // Returns the first cell of the result, or "" when there is none, and frees the result.
  const auto run = [&](const std::string& sql) {
    PGresult* result = PQexec(locker, sql.c_str());
    const std::string first =
        PQntuples(result) > 0 && PQnfields(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    return first;
  };
  constexpr int kRounds = 6;
  for (int round = 0; round < kRounds; ++round) {
    // Even rounds end an idle session, and odd rounds end one inside its insert.
    const bool midTransaction = round % 2 == 1;
    std::vector<Measurement> batch{Made(kNoon + round, "ended")};
    // A successful insert here shows that the previous Reconnect restored the session.
    library->Insert(batch);  // the session is well
    std::optional<store::Failure> failure;
    std::string why;
    const auto insert = [&] {
      std::vector<Measurement> next{Made(kNoon + round, "lost")};
      try {
        library->Insert(next);
      } catch (const store::StoreError& e) {
        failure = e.failure();
        why = e.what();
      }
    };
    if (midTransaction) {
      run("BEGIN");
      // The exclusive lock holds the library's insert inside its transaction until the session is
      // ended.
      run("LOCK TABLE measurements IN ACCESS EXCLUSIVE MODE");
      std::thread writer(insert);
      EXPECT_TRUE(WaitUntil([&] { return run(waitingOthers) == "1"; }));
      run(endOthers);
      writer.join();
      // Releases locker's lock before the next round.
      run("ROLLBACK");
    } else {
      run(endOthers);
      insert();
    }
    ASSERT_TRUE(failure.has_value()) << "round " << round << ": an ended session took a batch";
    EXPECT_EQ(*failure, store::Failure::ServerGone) << "round " << round << ": " << why;
    // The next round starts on a new session.
    library->Reconnect();
  }
  PQfinish(locker);
  // One "ended" row per round and no "lost" rows: no batch from an ended session was committed.
  EXPECT_EQ(library->Count({.sample = "ended"}), kRounds);
  EXPECT_EQ(library->Count({.sample = "lost"}), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreEngineTest,
                         ::testing::Values(TestEngine::Sqlite, TestEngine::Postgresql), EngineName);

}  // namespace
}  // namespace chromalyst::testing
