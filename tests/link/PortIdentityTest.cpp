// The found instrument by a name that survives renumbering: a fake device
// folder with /dev/serial/by-id links.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/PortTable.h"

namespace chromalyst {
namespace {

namespace fs = std::filesystem;

class PortIdentityTest : public ::testing::Test {
 protected:
  // The folder is named by process ID and test name so that concurrent runs and tests do not share
  // files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("port-identity-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "serial" / "by-id");
    // Plain files stand in for the device nodes. ttyUSB0 exists but is listed only once a test
    // adds it to present.
    for (const char* name : {"ttyACM0", "ttyUSB0", "ttyS0"}) std::ofstream(dir_ / name).put('\n');
    // The relative target climbs out of serial/by-id to dir_/ttyACM0, like a by-id link under
    // /dev.
    fs::create_symlink("../../ttyACM0", dir_ / "serial" / "by-id" / "usb-Orvex_KQ-if00");
  }
  void TearDown() override { fs::remove_all(dir_); }

  PortTable Table() {
    // The lister reads present at each call, so tests change the listing after the table is built.
    return PortTable(dir_.string(), [this] { return present; });
  }
  std::string ById() const { return (dir_ / "serial" / "by-id" / "usb-Orvex_KQ-if00").string(); }

  fs::path dir_;
  // With USB adapters ordered first, number 1 is ttyACM0 and number 2 is ttyS0.
  std::vector<std::string> present = {"ttyACM0", "ttyS0"};
};

TEST_F(PortIdentityTest, IdentityIsTheByIdLinkElseTheResolvedPath) {
  const PortTable table = Table();
  EXPECT_EQ(table.IdentityOf(1), ById());
  EXPECT_EQ(table.IdentityOf(2), fs::canonical(dir_ / "ttyS0").string());
  // Only two devices are listed, so number 3 has no identity.
  EXPECT_EQ(table.IdentityOf(3), "");
}

TEST_F(PortIdentityTest, NumberFollowsTheDeviceWhenAnotherAdapterShiftsIt) {
  const PortTable table = Table();
  const std::string instrument = table.IdentityOf(1);
  present.push_back("ttyUSB0");  // sorts before ttyACM0
  EXPECT_EQ(table.PathOf(1), (dir_ / "ttyUSB0").string());
  // The second argument is where the device was last found. The identity now leads to number 2.
  EXPECT_EQ(table.NumberOf(instrument, 1), 2);
  // By its resolved path, too.
  EXPECT_EQ(table.NumberOf((dir_ / "ttyACM0").string(), 1), 2);
  present.erase(present.begin());  // the instrument is unplugged
  fs::remove(dir_ / "ttyACM0");
  // Unplugged and its node gone, the identity matches no number and 0 is returned.
  EXPECT_EQ(table.NumberOf(instrument, 2), 0);
}

TEST_F(PortIdentityTest, NumberWhereTheDeviceWasFoundWinsOverAnotherLeadingToIt) {
  PortTable table = Table();
  table.SetOverride({5, ById()});
  // Numbers 1 and 5 both lead to the link. The number the device was found at wins.
  EXPECT_EQ(table.NumberOf(ById(), 5), 5);
  // Number 2 (ttyS0) does not lead to the link, so the search falls to listed number 1.
  EXPECT_EQ(table.NumberOf(ById(), 2), 1);
}

}  // namespace
}  // namespace chromalyst
