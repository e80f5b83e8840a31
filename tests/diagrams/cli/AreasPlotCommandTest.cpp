// `chromalyst-cli areas` and `chromalyst-cli plot` run as the user runs them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fakes/ShellCommand.h"

namespace {

using chromalyst::testing::CliPath;
using chromalyst::testing::ErrorOutput;
using chromalyst::testing::RunShell;
using chromalyst::testing::ShellResult;
using chromalyst::testing::SimPath;

// Holds a unique directory made with mkdtemp under the system temporary path, and removes it
// together with its contents when destroyed.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "areas-plot-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in pattern's own buffer; on failure path_ stays empty.
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Only joins the names; the file need not exist, since most tests pass it as an output path.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(AreasCommand, JudgesPointsAndFrames) {
  struct Case {
    std::string args;
    std::string line;
  };
  // Each case pairs the arguments with the exact single JSON line expected on standard output.
  const Case cases[] = {
      {"--standard 'GOST R 53784' --x 0.38 --y 0.36",
       R"({"standard": "GOST R 53784", "x": 0.38, "y": 0.36, "area": "white", "inside": true})"},
      {"--standard 'GOST R 53784' --x 0.33 --y 0.2",
       R"({"standard": "GOST R 53784", "x": 0.33, "y": 0.2, "area": null, "inside": false})"},
      {"--standard=СОФ --x 0.59 --y 0.405",
       R"({"standard": "СОФ", "x": 0.59, "y": 0.405, "area": "yellow", "inside": true})"},
  };
  for (const Case& c : cases) {
    // The command runs through a shell, so quoted names such as 'GOST R 53784' reach the CLI as
    // one argument.
    const ShellResult r = RunShell(CliPath() + " areas " + c.args);
    ASSERT_EQ(r.status, 0) << c.args;
    // Comparing whole vectors also requires that exactly one line is printed.
    EXPECT_EQ(r.lines, std::vector<std::string>{c.line});
  }
  // CIE illuminants A and D65 from the virtual instrument: the nominal
  // 2700 K and 6500 K quadrangles of the lamp standard.
  for (const auto& [source, area] : {std::pair{"A", "2700K"}, std::pair{"D65", "6500K"}}) {
    // The simulator writes two frames to standard output; the trailing "-" makes areas read them
    // from the pipe.
    const ShellResult r =
        RunShell(SimPath() + " --source " + source + " --frames 2 --interval-ms 0 --output - | " +
                 CliPath() + " areas --standard 'GOST R 54350' -");
    ASSERT_EQ(r.status, 0);
    // One judgement line per frame; only the second is checked for the area name.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.lines[1].find(std::string("\"area\": \"") + area + "\""), std::string::npos)
        << r.lines[1];
  }
}

TEST(AreasCommand, ListsTheCatalogueAndRefusesBadUsage) {
  // --list prints one JSON line per catalogue entry, nine in all.
  const ShellResult list = RunShell(CliPath() + " areas --list");
  ASSERT_EQ(list.status, 0);
  ASSERT_EQ(list.lines.size(), 9u);
  // rfind from position 0 tests for a prefix: the first line must begin with this standard and its
  // diagram.
  EXPECT_EQ(list.lines[0].rfind(R"({"standard":"GOST R 53784","diagram":"cie1931")", 0), 0u);
  EXPECT_NE(list.lines[0].find(R"({"name":"white","open":false,"vertices":[[0.31,0.306],)"),
            std::string::npos);
  // The eighth line belongs to GOST R 54350; its quadrangle centre is the point the plot test
  // below uses.
  EXPECT_NE(list.lines[7].find(R"("centre":[0.4578,0.4101])"), std::string::npos);

  // Missing arguments, an unknown standard, a missing --y, a coordinate that is not a number,
  // --list mixed with a point, an extra file after a point and an unknown option are each usage
  // errors.
  for (const char* bad :
       {"", "--standard Nowhere --x 0.3 --y 0.3", "--standard 'MSC 70/23' --x 0.3",
        "--standard 'MSC 70/23' --x abc --y 0.3", "--list --x 0.3",
        "--standard 'MSC 70/23' --x 0.3 --y 0.3 file", "--nonsense"}) {
    // Merge folds standard error into the lines, so the error message itself can be checked.
    const ShellResult r = RunShell(CliPath() + " areas " + bad, ErrorOutput::Merge);
    EXPECT_EQ(r.status, 2) << bad;
    ASSERT_FALSE(r.lines.empty()) << bad;
    EXPECT_EQ(r.lines[0].rfind("chromalyst-cli areas: ", 0), 0u) << r.lines[0];
  }
  // A capture file that cannot be opened also ends with the usage status 2.
  EXPECT_EQ(RunShell(CliPath() + " areas --standard 'MSC 70/23' /nonexistent/capture").status, 2);
}

TEST(PlotCommand, WritesPictures) {
  TempDir dir;
  const std::string png = dir.File("zoom.png");
  ASSERT_EQ(RunShell(CliPath() +
                     " plot --diagram zoom --standard 'GOST R 54350' --x 0.4578 --y 0.4101 "
                     "--size 640x480 --out " +
                     png)
                .status,
            0);
  // QImage reads the written file; a null image means it is missing or unreadable.
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(640, 480));

  const std::string svg = dir.File("rg.svg");
  // With an .svg suffix the output is SVG text, recognised by its tag and the rg diagram's title.
  ASSERT_EQ(RunShell(CliPath() + " plot --diagram rg --x 0.3 --y 0.3 --out " + svg).status, 0);
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("CIE rg xy Chromaticity Diagram"), std::string::npos);

  // A .bmp suffix, no --diagram, an unknown diagram and a 10x10 picture are all refused with
  // status 2.
  for (const std::string& bad :
       {"--diagram cie1931 --out " + dir.File("a.bmp"), "--out " + dir.File("a.png"),
        "--diagram moon --out " + dir.File("a.png"),
        "--diagram cie1931 --size 10x10 --out " + dir.File("a.png")}) {
    EXPECT_EQ(RunShell(CliPath() + " plot " + bad).status, 2) << bad;
  }
  // None of the refused runs may leave a.png behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.png")));
}

// A standard's areas lie on one diagram: asked for on another, the picture
// would show none of them, so it is refused with the diagram that has them.
TEST(PlotCommand, RefusesAStandardOnADiagramItIsNotDrawnOn) {
  TempDir dir;
  const std::string out = dir.File("p.png");
  const struct {
    const char* args;
    const char* named;  // the diagram the message names
  } refused[] = {
      {"--diagram cie1931 --standard 'MSC 70/23'", "--diagram zoom"},
      {"--diagram zoom --standard 'GOST R 53784'", "--diagram cie1931"},
      {"--diagram rg --standard 'Convention'", "--diagram cie1931"},
      {"--diagram cie1976 --standard 'GOST R 54350'", "--diagram zoom"},
  };
  // The refusal must name the diagram that does hold the standard's areas.
  for (const auto& c : refused) {
    const ShellResult r =
        RunShell(CliPath() + " plot " + c.args + " --out " + out, ErrorOutput::Merge);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
  }
  // No refused run wrote the file.
  EXPECT_FALSE(std::filesystem::exists(out));
  // Its own diagram, or no standard named at all, is drawn.
  for (const char* args : {"--diagram zoom --standard 'MSC 70/23'", "--diagram rg",
                           "--diagram cie1931 --standard 'ЕЭК ООН N65'"}) {
    // The same --out path is overwritten by each run that succeeds.
    EXPECT_EQ(RunShell(CliPath() + " plot " + args + " --out " + out).status, 0) << args;
  }
}

// The texts keep their pixel sizes: a picture too small for them is refused
// with the smallest size of its shape at which they read, and that size is
// drawn.
TEST(PlotCommand, RefusesASizeAtWhichTheTextsOverlapAndNamesOneThatReads) {
  TempDir dir;
  const std::string out = dir.File("small.png");
  for (const char* language : {"eng", "rus"}) {
    SCOPED_TRACE(language);
    const std::string args = std::string(" plot --diagram cie1931 --x 0.4 --y 0.4 --language ") +
                             language + " --out " + out;
    // 300x240 is too small for the texts, so the run is refused.
    const ShellResult small = RunShell(CliPath() + args + " --size 300x240", ErrorOutput::Merge);
    EXPECT_EQ(small.status, 2) << small.out;
    EXPECT_FALSE(std::filesystem::exists(out));
    const std::size_t at = small.out.find("--size ");
    ASSERT_NE(at, std::string::npos) << small.out;
    // Takes the token after "--size " up to the next space or newline; 7 is the length of "--size
    // ".
    const std::string size =
        small.out.substr(at + 7, small.out.find_first_of("\n ", at + 7) - at - 7);
    // atoi stops at the "x", so it reads only the width.
    const int width = std::atoi(size.c_str());
    EXPECT_GT(width, 300);
    // The suggested width is above the refused 300 and at most 505.
    EXPECT_LE(width, 505);  // the window's own size reads
    // The suggested size, passed back unchanged, must be drawn.
    ASSERT_EQ(RunShell(CliPath() + args + " --size " + size).status, 0) << size;
    const QImage image(QString::fromStdString(out));
    EXPECT_EQ(image.width(), width);
    // Removed so that the next language's refused run can again check that no file exists.
    std::filesystem::remove(out);
  }
  // The default size reads for every standard on its own diagram.
  const struct {
    const char* standard;
    const char* diagram;
  } own[] = {{"GOST R 53784", "cie1931"},
             {"СОФ", "cie1931"},
             {"GOST R 54350", "zoom"},
             {"GOST R 60601", "zoom"}};
  // Every pair of standard and language runs at the default size and must succeed.
  for (const auto& c : own) {
    for (const char* language : {"eng", "rus"}) {
      EXPECT_EQ(RunShell(CliPath() + " plot --diagram " + c.diagram + " --standard '" + c.standard +
                         "' --x 0.4 --y 0.4 --language " + language + " --out " + out)
                    .status,
                0)
          << c.standard << " " << language;
    }
  }
}

// A picture that cannot be written (no folder, the file size limit in
// 512-byte blocks, a file the user made read-only) ends with status 1 and
// the cause, and leaves no file, nor a part of one, behind.
TEST(PlotCommand, AFailedWriteExitsWithOneAndLeavesNoFile) {
  TempDir dir;
  const std::string readOnly = dir.File("kept.svg");
  // A file holding "old" and then made readable only by its owner, so opening it for writing
  // fails.
  std::ofstream(readOnly) << "old";
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
  const struct {
    std::string prefix, out, cause;
  } cases[] = {
      {"", "/nonexistent/dir/a.png", "No such file or directory"},
      {"ulimit -f 4; ", dir.File("a.png"), "file size limit"},
      {"ulimit -f 4; ", dir.File("a.svg"), "file size limit"},
      {"", readOnly, "read-only"},
  };
  for (const auto& c : cases) {
    const ShellResult r =
        RunShell(c.prefix + CliPath() + " plot --diagram cie1931 --x 0.3 --y 0.3 --out " + c.out,
                 ErrorOutput::Merge);
    // Status 1 marks a failed write, unlike the usage status 2.
    EXPECT_EQ(r.status, 1) << c.out;
    // The message quotes the output path and names the cause.
    EXPECT_NE(r.out.find("\"" + c.out + "\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.cause), std::string::npos) << r.out;
  }
  // Only kept.svg may remain: no a.png or a.svg, and no partly written file.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"kept.svg"});
  std::ifstream in(readOnly);
  // The read-only file keeps its old contents.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "old");
}

}  // namespace
