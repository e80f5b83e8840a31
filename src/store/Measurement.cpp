/*
 * Turns the quantity table into lookups and draws random measurement keys. A quantity's key comes
 * from a static array indexed by the enum. A key's quantity comes from a linear search over every
 * quantity. The last function fills a measurement's random key from the kernel.
 */
#include "store/Measurement.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "platform/Error.h"

namespace chromalyst::store {

std::string_view QuantityKey(Quantity quantity) {
  static constexpr std::array<std::string_view, kQuantityCount> kKeys{
#define CHROMALYST_STORE_KEY(name, key, column) key,
      CHROMALYST_STORE_QUANTITIES(CHROMALYST_STORE_KEY)
#undef CHROMALYST_STORE_KEY
  };
  // The enum's values are the table's positions from 0, so this cast indexes the key written in
  // the same row.
  return kKeys[static_cast<std::size_t>(quantity)];
}

// Compares against all 18 keys in order; keys are case-sensitive, so "X" and "x" name different
// quantities.
std::optional<Quantity> QuantityOfKey(std::string_view key) {
  for (const Quantity q : AllQuantities()) {
    if (QuantityKey(q) == key) return q;
  }
  return std::nullopt;
}

const std::array<Quantity, kQuantityCount>& AllQuantities() {
  static constexpr std::array<Quantity, kQuantityCount> kAll{
#define CHROMALYST_STORE_ALL(name, key, column) Quantity::name,
      CHROMALYST_STORE_QUANTITIES(CHROMALYST_STORE_ALL)
#undef CHROMALYST_STORE_ALL
  };
  return kAll;
}

MeasurementKey NewMeasurementKey() {
  MeasurementKey key{};
  std::size_t done = 0;
  // getrandom may fill fewer bytes than asked, so the loop resumes where it stopped until all 16
  // are set; an EINTR is retried, and any other error throws.
  while (done < key.size()) {
    const ssize_t n = ::getrandom(key.data() + done, key.size() - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw Error(std::string("No random numbers for a measurement key: ") + std::strerror(errno));
    done += static_cast<std::size_t>(n);
  }
  return key;
}

}  // namespace chromalyst::store
