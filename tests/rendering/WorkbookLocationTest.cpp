#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/Error.h"
#include "rendering/SpreadsheetTestSupport.h"
#include "rendering/WorkbookLocation.h"

namespace chromalyst::rendering {
namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WorkbookLocationTest : public ::testing::Test {
 protected:
  WorkbookLocationTest() {
    places_.programDir = folder_.Path() / "bin";
    places_.dataDir = folder_.Path() / "home" / "data";
    places_.templates = {folder_.Path() / "nowhere" / kWorkbookTemplateName,
                         folder_.Path() / "share" / kWorkbookTemplateName};
    fs::create_directories(places_.programDir);
    fs::create_directories(places_.templates[1].parent_path());
    std::ofstream(places_.templates[1]) << "template";
  }
  testing::TempFolder folder_;
  WorkbookPlaces places_;
};

// A build tree or a portable copy says so with the marker beside the program.
TEST_F(WorkbookLocationTest, PortableProgramFolderHoldsTheWorkbook) {
  std::ofstream(places_.programDir / kPortableMarkerName) << "portable";
  std::ofstream(places_.programDir / kWorkbookName) << "last results";
  EXPECT_EQ(LocateWorkbook(places_), places_.programDir / kWorkbookName);
  EXPECT_EQ(Content(places_.programDir / kWorkbookName), "last results");

  fs::remove(places_.programDir / kWorkbookName);
  EXPECT_EQ(LocateWorkbook(places_), places_.programDir / kWorkbookName);
  EXPECT_EQ(Content(places_.programDir / kWorkbookName), "template");
  EXPECT_FALSE(fs::exists(places_.dataDir));
}

// An installed program keeps out of its folder even where it may write there
// (root and /usr/bin): a package removal would leave the workbook behind.
TEST_F(WorkbookLocationTest, InstalledProgramUsesTheUsersDataFolder) {
  ASSERT_EQ(::access(places_.programDir.c_str(), W_OK), 0);
  const fs::path book = LocateWorkbook(places_);
  EXPECT_EQ(book, places_.dataDir / kWorkbookName);
  EXPECT_EQ(Content(book), "template");
  EXPECT_FALSE(fs::exists(places_.programDir / kWorkbookName));
  // Only the workbook is left behind, no partial copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(places_.dataDir), fs::directory_iterator()), 1);
}

TEST_F(WorkbookLocationTest, NoWorkbookAndNoTemplateIsAClearError) {
  fs::remove(places_.templates[1]);
  try {
    LocateWorkbook(places_);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(kWorkbookTemplateName), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace chromalyst::rendering
