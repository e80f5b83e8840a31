#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace chromalyst {

// One "--port N=PATH" entry: port number N is the device at PATH.
struct PortOverride {
  int number = 0;
  std::string path;
};

// Parses "N=PATH" with N from 1 to PortTable::MaxPort and a non-empty PATH.
// Throws Error with a text naming the bad entry.
PortOverride ParsePortOverride(std::string_view entry);

// Orders serial device names (entries of /dev) as ports are numbered: USB
// serial adapters first (ttyUSB*, then ttyACM*), then the built-in ttyS*, each
// group in natural order (ttyS2 before ttyS10). Other names are left out.
std::vector<std::string> OrderSerialDevices(std::vector<std::string> names);

// Maps port numbers 1..MaxPort to device paths. The device directory is
// listed again at every lookup, so an adapter plugged in while the program
// runs is found by the next open. Overrides win over the listing.
class PortTable {
 public:
  static constexpr int MaxPort = 32;

  // Gives the entry names of the device directory.
  using Lister = std::function<std::vector<std::string>()>;

  // Lists /dev.
  PortTable();
  PortTable(std::string deviceDir, Lister lister);

  void SetOverride(const PortOverride& entry);

  // The device path of a port number; "" when the number has no device
  // (0, negative, above MaxPort, or beyond the devices present).
  std::string PathOf(int number) const;

  // Every mapped port: number to path.
  std::map<int, std::string> Ports() const;

  // The device behind a port number by a name that does not shift when other
  // adapters come and go: its link in <device dir>/serial/by-id when it has
  // one, else its resolved path. "" when the number has no device.
  std::string IdentityOf(int number) const;
  // The number that leads to the device `identity` now: `preferred` when it
  // still does, else the lowest such number; 0 when the device is gone.
  int NumberOf(const std::string& identity, int preferred) const;

 private:
  std::string deviceDir_;
  Lister lister_;
  std::map<int, std::string> overrides_;
};

}  // namespace chromalyst
