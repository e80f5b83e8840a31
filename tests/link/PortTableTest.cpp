/*
 * Tests PortTable's numbering of serial devices, --port N=PATH overrides, and their parsing.
 * OrderSerialDevices keeps only ttyUSBn, ttyACMn and ttySn names and orders them, giving numbers
 * from 1. Overrides set with SetOverride replace a listed entry or add a number of their own.
 * ParsePortOverride turns an N=PATH entry into an override or throws Error with a message naming
 * the entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/PortTable.h"
#include "platform/Error.h"

namespace chromalyst {
namespace {

// Names without a number after the prefix ("ttyUSB", "ttyS1x") and other prefixes ("ttySAC0",
// "tty0") are dropped. Numbers compare by value within each group, so ttyUSB2 precedes ttyUSB10.
TEST(PortTable, OrdersUsbAdaptersFirstThenBuiltInPortsNaturally) {
  const std::vector<std::string> listing = {"ttyS10",   "console", "ttyS2",   "ttyACM1", "tty0",
                                            "ttyUSB10", "ttyS0",   "ttySAC0", "ttyUSB2", "ttyACM0",
                                            "ttyUSB",   "ttyS1x",  "pts",     "ttyUSB0"};
  const std::vector<std::string> expected = {"ttyUSB0", "ttyUSB2", "ttyUSB10", "ttyACM0",
                                             "ttyACM1", "ttyS0",   "ttyS2",    "ttyS10"};
  EXPECT_EQ(OrderSerialDevices(listing), expected);
}

TEST(PortTable, MapsNumbersToPathsWithOverridesWinning) {
  // Ordered, the listing gives 1=ttyUSB0, 2=ttyS0 and 3=ttyS1.
  PortTable table("/dev", [] { return std::vector<std::string>{"ttyS1", "ttyS0", "ttyUSB0"}; });
  // The override at 2 shadows ttyS0, which then has no number, while ttyS1 keeps number 3.
  table.SetOverride({2, "/dev/pts/7"});
  table.SetOverride({20, "/tmp/sim"});

  const struct {
    int number;
    const char* path;
  } cases[] = {{1, "/dev/ttyUSB0"}, {2, "/dev/pts/7"}, {3, "/dev/ttyS1"}, {4, ""},
               {20, "/tmp/sim"},    {0, ""},           {-1, ""},          {33, ""}};
  // Numbers past the listing with no override, and numbers outside 1..32, give an empty path.
  for (const auto& c : cases) EXPECT_EQ(table.PathOf(c.number), c.path) << c.number;

  const std::map<int, std::string> expected = {
      {1, "/dev/ttyUSB0"}, {2, "/dev/pts/7"}, {3, "/dev/ttyS1"}, {20, "/tmp/sim"}};
  // Ports holds only numbers that have a path, so the shadowed ttyS0 is absent.
  EXPECT_EQ(table.Ports(), expected);
}

TEST(PortTable, ListsTheDirectoryAtEveryLookup) {
  std::vector<std::string> present = {"ttyS0"};
  PortTable table("/dev", [&present] { return present; });
  EXPECT_EQ(table.PathOf(1), "/dev/ttyS0");
  present.push_back("ttyUSB0");  // adapter plugged in while running
  EXPECT_EQ(table.PathOf(1), "/dev/ttyUSB0");
  EXPECT_EQ(table.PathOf(2), "/dev/ttyS0");
}

// The entry splits at its first '=': "07=/tmp/a=b" gives number 7 and path "/tmp/a=b". A leading
// zero is accepted.
TEST(PortTable, ParsesPortEntries) {
  const struct {
    const char* entry;
    int number;
    const char* path;
  } good[] = {{"1=/dev/ttyUSB0", 1, "/dev/ttyUSB0"},
              {"32=/dev/pts/3", 32, "/dev/pts/3"},
              {"07=/tmp/a=b", 7, "/tmp/a=b"}};
  for (const auto& c : good) {
    const PortOverride parsed = ParsePortOverride(c.entry);
    EXPECT_EQ(parsed.number, c.number) << c.entry;
    EXPECT_EQ(parsed.path, c.path) << c.entry;
  }

  // Any number part that is missing, not numeric, too large to parse or outside 1..32 gets the
  // same range message. Only an empty path gets its own message.
  const struct {
    const char* entry;
    const char* message;
  } bad[] = {
      {"/dev/ttyUSB0", "--port \"/dev/ttyUSB0\": expected N=PATH"},
      {"0=/dev/ttyS0", "--port \"0=/dev/ttyS0\": the port number must be 1 to 32"},
      {"33=/dev/ttyS0", "--port \"33=/dev/ttyS0\": the port number must be 1 to 32"},
      {"-1=/dev/ttyS0", "--port \"-1=/dev/ttyS0\": the port number must be 1 to 32"},
      {"x=/dev/ttyS0", "--port \"x=/dev/ttyS0\": the port number must be 1 to 32"},
      {"=/dev/ttyS0", "--port \"=/dev/ttyS0\": the port number must be 1 to 32"},
      {"99999999999999999999=/x",
       "--port \"99999999999999999999=/x\": the port number must be 1 to 32"},
      {"3=", "--port \"3=\": the device path is missing"},
  };
  for (const auto& c : bad) {
    try {
      ParsePortOverride(c.entry);
      // Reached only when parsing did not throw.
      ADD_FAILURE() << "accepted " << c.entry;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace chromalyst
