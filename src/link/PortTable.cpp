/*
 * Numbers serial ports and maps them to device paths. Every lookup lists the device directory
 * anew, keeps tty names of the known groups, numbers them in order from 1 to MaxPort and lays the
 * --port overrides over that map. IdentityOf and NumberOf compare resolved device files, so a
 * device found once is found again after the numbers shift. Bad --port entries throw Error.
 */
#include "link/PortTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/Error.h"

namespace chromalyst {
namespace {

// Device name prefixes in numbering order; the rest of a name is its number.
constexpr std::array<std::string_view, 3> SerialPrefixes = {"ttyUSB", "ttyACM", "ttyS"};

// group is the position of the matched prefix in SerialPrefixes and index the number after it;
// together they are the sort key.
struct SerialName {
  std::size_t group = 0;
  unsigned long index = 0;
  std::string name;
};

// from_chars takes no sign or blank, so the text must be all digits: "12" parses, while "12a",
// "-1" and an out-of-range value fail.
bool ParseUnsigned(std::string_view text, unsigned long& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

[[noreturn]] void Refuse(std::string_view entry, std::string_view reason) {
  throw Error("--port \"" + std::string(entry) + "\": " + std::string(reason));
}

std::vector<std::string> ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // A directory that cannot be opened, or an error while stepping, ends the listing quietly with
  // the names read so far.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

// The file a path leads to, links followed; "" when it does not exist.
std::string Resolved(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(path, ec);
  return ec ? std::string() : real.string();
}

}  // namespace

PortOverride ParsePortOverride(std::string_view entry) {
  // Split at the first '=', so the path may contain '='; "3=/dev/ttyUSB0" gives port 3 and that
  // path, while "0=..." and "3=" are refused.
  const std::size_t eq = entry.find('=');
  if (eq == std::string_view::npos) Refuse(entry, "expected N=PATH");
  unsigned long number = 0;
  if (!ParseUnsigned(entry.substr(0, eq), number) || number < 1 ||
      number > static_cast<unsigned long>(PortTable::MaxPort)) {
    Refuse(entry, "the port number must be 1 to " + std::to_string(PortTable::MaxPort));
  }
  const std::string_view path = entry.substr(eq + 1);
  if (path.empty()) Refuse(entry, "the device path is missing");
  return PortOverride{static_cast<int>(number), std::string(path)};
}

std::vector<std::string> OrderSerialDevices(std::vector<std::string> names) {
  std::vector<SerialName> serial;
  for (std::string& name : names) {
    // A name joins the first group whose prefix it starts with, and only when the rest is a
    // non-empty run of digits; "ttyS1a" and "tty0" are dropped.
    for (std::size_t g = 0; g < SerialPrefixes.size(); ++g) {
      const std::string_view prefix = SerialPrefixes[g];
      unsigned long index = 0;
      if (name.starts_with(prefix) &&
          ParseUnsigned(std::string_view(name).substr(prefix.size()), index)) {
        serial.push_back(SerialName{g, index, std::move(name)});
        break;
      }
    }
  }
  std::sort(serial.begin(), serial.end(), [](const SerialName& a, const SerialName& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.index != b.index) return a.index < b.index;
    return a.name < b.name;  // ttyS01 and ttyS1: keep a fixed order
  });
  std::vector<std::string> ordered;
  ordered.reserve(serial.size());
  for (SerialName& s : serial) ordered.push_back(std::move(s.name));
  return ordered;
}

PortTable::PortTable() : PortTable("/dev", [] { return ListDirectory("/dev"); }) {}

PortTable::PortTable(std::string deviceDir, Lister lister)
    : deviceDir_(std::move(deviceDir)), lister_(std::move(lister)) {}

void PortTable::SetOverride(const PortOverride& entry) {
  // A number outside 1..MaxPort is dropped without notice; a second override of the same number
  // replaces the first.
  if (entry.number >= 1 && entry.number <= MaxPort) overrides_[entry.number] = entry.path;
}

std::string PortTable::PathOf(int number) const {
  if (number < 1 || number > MaxPort) return {};
  const std::map<int, std::string> ports = Ports();
  const auto it = ports.find(number);
  return it == ports.end() ? std::string() : it->second;
}

std::map<int, std::string> PortTable::Ports() const {
  std::map<int, std::string> ports;
  const std::vector<std::string> devices =
      OrderSerialDevices(lister_ ? lister_() : std::vector<std::string>{});
  for (std::size_t i = 0; i < devices.size() && i < static_cast<std::size_t>(MaxPort); ++i) {
    ports[static_cast<int>(i) + 1] = (std::filesystem::path(deviceDir_) / devices[i]).string();
  }
  // An override replaces the listed device at its number: with ttyUSB0 and ttyS0 listed and
  // 1=/dev/x set, the map is 1 to /dev/x and 2 to /dev/ttyS0.
  for (const auto& [number, path] : overrides_) ports[number] = path;
  return ports;
}

std::string PortTable::IdentityOf(int number) const {
  const std::string path = PathOf(number);
  if (path.empty()) return {};
  const std::string real = Resolved(path);
  if (real.empty()) return {};
  const std::string byId = (std::filesystem::path(deviceDir_) / "serial" / "by-id").string();
  std::vector<std::string> names = ListDirectory(byId);
  // Sorted so that when several by-id links lead to the same device, the first by name is returned
  // each time.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string link = (std::filesystem::path(byId) / name).string();
    if (Resolved(link) == real) return link;
  }
  return real;
}

int PortTable::NumberOf(const std::string& identity, int preferred) const {
  const std::string real = Resolved(identity);
  if (real.empty()) return 0;
  const std::map<int, std::string> ports = Ports();
  const auto at = ports.find(preferred);
  // A path that no longer resolves gives an empty string, which never equals the non-empty real
  // path, so a vanished device never matches.
  if (at != ports.end() && Resolved(at->second) == real) return preferred;
  for (const auto& [number, path] : ports) {
    if (Resolved(path) == real) return number;
  }
  return 0;
}

}  // namespace chromalyst
