#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace chromalyst {

// The serial port operations the device search and the acquisition use.
// TCommPort implements it on a real device; tests use a fake.
class ILinkPort {
 public:
  virtual ~ILinkPort() = default;
  virtual void SetComNumber(int number) = 0;
  virtual int ComNumber() const = 0;
  virtual void SetOpen(bool open) = 0;
  virtual bool Open() const = 0;
  virtual bool InputAvailable() const = 0;
  virtual std::uint8_t ReadByte() = 0;
  // How many received bytes wait to be read (at least 1 when InputAvailable).
  virtual std::size_t InputCount() const { return InputAvailable() ? 1 : 0; }
  virtual void PurgeInput() = 0;
  // Why the last open failed ("" when it did not), for the status line.
  virtual std::string LastOpenError() const = 0;
  // True when the last open failed only because there is no device behind
  // the port number: the normal case while a search walks unused numbers.
  virtual bool LastOpenFoundNoDevice() const { return false; }
  // Called on the UI thread when bytes have arrived (coalesced: at most one
  // call pending). Replaces the previous listener.
  virtual void SetBytesAvailableHandler(std::function<void()> handler) = 0;
  // The handler left the bytes waiting and will read them on its own later:
  // no further call is needed until something is read or purged.
  virtual void HoldBytesAvailable() {}

  // A name for the device behind port `number` that stays with it when other
  // devices come or go and the numbers shift; "" when there is none. Without
  // one, a found port is remembered by its number.
  virtual std::string DeviceIdentity(int /*number*/) const { return {}; }
  // The port number the device `identity` has now (`preferred` when that one
  // still leads to it); 0 when the device is not present.
  virtual int PortOfDevice(const std::string& /*identity*/, int preferred) const {
    return preferred;
  }
};

}  // namespace chromalyst
