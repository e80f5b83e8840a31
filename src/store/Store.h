#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "store/Location.h"
#include "store/Measurement.h"
#include "store/Statistics.h"

namespace chromalyst::store {

// Why the library refused, for whoever shows the message or decides what next.
enum class Failure {
  NoLibrary,     // there is none at that place (and none was to be made)
  NotALibrary,   // the file or database holds something else
  NewerLibrary,  // made by a newer version: refused untouched
  CannotOpen,    // the file, the folder or the server cannot be reached at the start
  DiskFull,      // nothing more can be written; what was stored stays
  CannotWrite,   // another write failure
  ServerGone,    // the PostgreSQL connection broke
  Refused,       // the engine refused a statement
};

class StoreError : public Error {
 public:
  StoreError(Failure failure, const std::string& text) : Error(text), failure_(failure) {}
  Failure failure() const { return failure_; }

 private:
  Failure failure_;
};

// Which measurements: every one when nothing is set.
struct Filter {
  // The sample name: '*' stands for any run of characters and '?' for one;
  // upper and lower case match each other. Empty: every sample.
  std::string sample{};
  std::optional<std::int64_t> sinceMs{};  // UTC ms, inclusive
  std::optional<std::int64_t> untilMs{};  // UTC ms, inclusive
  std::optional<std::int64_t> last{};     // only the N most recent of those
};

// How a table page is ordered: by time, by sample name or by a quantity
// (undefined values last), ties by time.
struct Sort {
  enum class By { Time, Sample, Quantity };
  By by = By::Time;
  Quantity quantity = Quantity::Value;
  bool descending = false;
};

enum class OpenMode {
  CreateIfMissing,  // recording, importing: the first capture makes the library
  ExistingOnly,     // looking: a library that is not there is an error
};

// One connection to a measurement library. Open it on the thread that uses
// it and use it only there (a Qt SQL connection belongs to its thread); the
// recorder has its own. Every call throws StoreError when the library fails.
class Store {
 public:
  // Makes the library when it is missing and allowed to, brings an older one
  // up to date in place, and refuses one made by a newer version.
  static std::unique_ptr<Store> Open(const Location& where,
                                     OpenMode mode = OpenMode::CreateIfMissing);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const Location& Where() const;
  int SchemaVersion() const;

  // Stores the batch in one transaction and sets each measurement's id. A
  // measurement whose key is already stored is not stored again; it gets the
  // id it has.
  void Insert(std::span<Measurement> batch);

  std::int64_t Count(const Filter& filter);
  // A page of a table: measurements without frame and spectrum.
  std::vector<Measurement> Page(const Filter& filter, const Sort& sort, std::int64_t offset,
                                std::int64_t limit);
  // Every chosen measurement in time order, read in chunks; with the frame
  // and the spectrum when `full`.
  void ForEach(const Filter& filter, bool full,
               const std::function<void(const Measurement&)>& visit);
  // One measurement with everything it holds, by its id.
  std::optional<Measurement> Load(std::int64_t id);
  // Count, mean, standard deviation, minimum and maximum of each quantity
  // asked over the chosen measurements, in the order asked; summed up by a
  // server, and by the program in one pass through an SQLite file.
  std::vector<Summary> Statistics(const Filter& filter, std::span<const Quantity> quantities);
  // A quantity over time, where it is defined.
  std::vector<TimedValue> Series(const Filter& filter, Quantity quantity);
  // Both at once, from one state of the library, and from one pass through
  // an SQLite file: what the library window shows of every measurement.
  struct Overview {
    std::vector<Summary> summaries;
    std::vector<TimedValue> series;
  };
  Overview Survey(const Filter& filter, std::span<const Quantity> quantities, Quantity trended);
  // Returns how many were deleted.
  std::int64_t Delete(const Filter& filter);
  std::int64_t Delete(std::span<const std::int64_t> ids);

  // The spool's side: the oldest rows by id, and forgetting them once sent.
  std::vector<Measurement> Oldest(std::int64_t limit);
  void ForgetThrough(std::int64_t id);

  // PostgreSQL: opening the connection again.
  void Reconnect();

  class Connection;

 private:
  explicit Store(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace chromalyst::store
