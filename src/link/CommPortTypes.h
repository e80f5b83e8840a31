#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace chromalyst {

class TCustomCommPort;

enum class TBaudRate {
  cbr110,
  cbr300,
  cbr600,
  cbr1200,
  cbr2400,
  cbr4800,
  cbr9600,
  cbr14400,
  cbr19200,
  cbr38400,
  cbr56000,
  cbr57600,
  cbr115200,
  cbr128000,
  cbr256000
};

// Members in the driver's code order (none, odd, even, mark, space).
enum class TParity { paNone, paOdd, paEven, paMark, paSpace };

enum class TStopbits { sb1_0, sb1_5, sb2_0 };

enum class TC32EventType {
  evBreak,
  evCTS,
  evDSR,
  evError,
  evRing,
  evRlsd,
  evRxChar,
  evRxFlag,
  evTxEmpty
};

// A set of line events.
class TC32EventState {
 public:
  constexpr TC32EventState() = default;
  constexpr TC32EventState(std::initializer_list<TC32EventType> events) {
    for (TC32EventType e : events) Include(e);
  }
  static constexpr TC32EventState All() {
    TC32EventState s;
    s.bits_ = (1u << 9) - 1;
    return s;
  }
  constexpr void Include(TC32EventType e) { bits_ |= Bit(e); }
  constexpr bool Contains(TC32EventType e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  friend constexpr bool operator==(TC32EventState, TC32EventState) = default;

 private:
  static constexpr unsigned Bit(TC32EventType e) { return 1u << static_cast<unsigned>(e); }
  unsigned bits_ = 0;
};

using TNotifyEvent = std::function<void(TCustomCommPort& sender)>;
using TC32OpenEvent = std::function<void(TCustomCommPort& sender, int error)>;
using TC32ErrorEvent = std::function<void(TCustomCommPort& sender, int errors)>;
using TTriggerAvailEvent = std::function<void(TCustomCommPort& sender, std::uint16_t count)>;

// The bit rate a member stands for.
int BaudRateValue(TBaudRate rate);
// The member for one of the fifteen listed rates; nothing for any other number.
std::optional<TBaudRate> BaudRateFromValue(int bitsPerSecond);

}  // namespace chromalyst
