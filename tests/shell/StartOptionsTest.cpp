#include <gtest/gtest.h>

#include "link/PortTable.h"
#include "platform/Error.h"
#include "shell/StartOptions.h"

namespace chromalyst::shell {
namespace {

TEST(StartOptions, ReadsDemoAndRepeatedPortsAndRejectsTheRest) {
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

  for (const auto& bad : std::vector<std::vector<std::string>>{
           {"--port"}, {"--port", "0=/dev/x"}, {"--port", "3"}, {"--verbose"}, {"demo"}}) {
    EXPECT_THROW(ParseStartOptions(bad), Error) << bad.back();
  }
}

TEST(StartOptions, DemoTakesTheFirstSearchedPortWithoutADevice) {
  const auto table = [](std::vector<std::string> devices) {
    return PortTable("/dev", [devices] { return devices; });
  };
  EXPECT_EQ(DemoPortNumber(table({})), 1);
  EXPECT_EQ(DemoPortNumber(table({"ttyS0", "ttyUSB0"})), 3);
  PortTable overridden = table({"ttyS0"});
  overridden.SetOverride({2, "/dev/pts/9"});
  EXPECT_EQ(DemoPortNumber(overridden), 3);
  EXPECT_EQ(DemoPortNumber(
                table({"ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyS4", "ttyS5", "ttyS6", "ttyS7"})),
            1);
}

}  // namespace
}  // namespace chromalyst::shell
