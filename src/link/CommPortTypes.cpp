/*
 * Converts between TBaudRate members and bit rates through one table whose order matches the
 * enum's, so a member's position is its index.
 */
#include "link/CommPortTypes.h"

#include <array>
#include <cstddef>

namespace chromalyst {
namespace {

// Indexed by the member's position.
constexpr std::array<int, 15> BaudRates = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                           19200, 38400, 56000, 57600, 115200, 128000, 256000};

}  // namespace

int BaudRateValue(TBaudRate rate) {
  const auto index = static_cast<std::size_t>(rate);
  // An out-of-range cast value gives 0 instead of reading past the table.
  return index < BaudRates.size() ? BaudRates[index] : 0;
}

std::optional<TBaudRate> BaudRateFromValue(int bitsPerSecond) {
  for (std::size_t i = 0; i < BaudRates.size(); ++i) {
    if (BaudRates[i] == bitsPerSecond) return static_cast<TBaudRate>(i);
  }
  return std::nullopt;
}

}  // namespace chromalyst
