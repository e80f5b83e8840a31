/*
 * Checks three parts of start-up: the option parser, the choice of a demo port number from a
 * PortTable, and the test that refuses to start the window when no display platform it would try
 * is reachable. The environment is passed in as a lookup function, so each case sets its own
 * variables without touching the process environment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "link/PortTable.h"
#include "platform/Error.h"
#include "shell/StartOptions.h"

namespace chromalyst::shell {
namespace {

TEST(StartOptions, ReadsDemoAndRepeatedPortsAndRejectsTheRest) {
  // A port is given as "number=path", either in the next argument or after "=", and may repeat.
  // The entries keep their order.
  const StartOptions options =
      ParseStartOptions({"--demo", "--port", "3=/dev/pts/4", "--port=12=/tmp/ttyV0"});
  EXPECT_TRUE(options.demo);
  EXPECT_FALSE(options.help);
  ASSERT_EQ(options.ports.size(), 2u);
  EXPECT_EQ(options.ports[0].number, 3);
  EXPECT_EQ(options.ports[0].path, "/dev/pts/4");
  EXPECT_EQ(options.ports[1].number, 12);
  EXPECT_EQ(options.ports[1].path, "/tmp/ttyV0");
  EXPECT_TRUE(ParseStartOptions({"--help"}).help);

  // Each of these throws Error: a port option with no value, number 0, a value with no path, an
  // unknown option, or a bare word without dashes.
  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--port"}, {"--port", "0=/dev/x"}, {"--port", "3"}, {"--verbose"}, {"demo"}}) {
    EXPECT_THROW(ParseStartOptions(bad), Error) << bad.back();
  }
}

TEST(StartOptions, DemoTakesTheFirstSearchedPortWithoutADevice) {
  // Builds a table rooted at "/dev" whose device listing returns exactly the given names.
  const auto table = [](std::vector<std::string> devices) {
    return PortTable("/dev", [devices] { return devices; });
  };
  // No devices gives 1, while ttyS0 and ttyUSB0 give 3. An override placed on port 2 also leads to
  // 3, and eight ttyS names give 1 again.
  EXPECT_EQ(DemoPortNumber(table({})), 1);
  EXPECT_EQ(DemoPortNumber(table({"ttyS0", "ttyUSB0"})), 3);
  PortTable overridden = table({"ttyS0"});
  overridden.SetOverride({2, "/dev/pts/9"});
  EXPECT_EQ(DemoPortNumber(overridden), 3);
  EXPECT_EQ(DemoPortNumber(
                table({"ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyS4", "ttyS5", "ttyS6", "ttyS7"})),
            1);
}

// The window starts when one of the platforms it would try has its display;
// a platform that needs none is the user's choice.
TEST(StartOptions, NoDisplayIsSaidBeforeTheToolkitAborts) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::vector<std::string> args;
    bool refused;
  };
  // Refused when nothing is set or DISPLAY is empty, when xcb is chosen with only Wayland present,
  // or when "-platform xcb" overrides QT_QPA_PLATFORM with no DISPLAY. Accepted with X11 or
  // Wayland, with a platform list that has a display, or with offscreen or minimal.
  const Case cases[] = {
      {"nothing set", {}, {"--demo"}, true},
      {"empty DISPLAY", {{"DISPLAY", ""}}, {}, true},
      {"X11", {{"DISPLAY", ":0"}}, {}, false},
      {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
      {"xcb chosen, only Wayland",
       {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}},
       {},
       true},
      {"list with options",
       {{"QT_QPA_PLATFORM", "wayland-egl:x;xcb"}, {"DISPLAY", ":1"}},
       {},
       false},
      {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
      {"-platform minimal", {{"QT_QPA_PLATFORM", "xcb"}}, {"-platform", "minimal"}, false},
      {"-platform xcb", {{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"}, true},
  };
  for (const Case& c : cases) {
    // Unset names return nullptr, the same way getenv reports a missing variable.
    const auto complaint = NoDisplayComplaint(c.args, [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(complaint.has_value(), c.refused) << c.what;
    // Any refusal must be a single line that says "no display" and names "chromalyst-cli monitor".
    if (complaint) {
      EXPECT_EQ(complaint->find('\n'), std::string::npos) << "one line";
      EXPECT_NE(complaint->find("no display"), std::string::npos) << *complaint;
      EXPECT_NE(complaint->find("chromalyst-cli monitor"), std::string::npos) << *complaint;
    }
  }
}

}  // namespace
}  // namespace chromalyst::shell
