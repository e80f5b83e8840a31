// `chromalyst-cli areas` and `chromalyst-cli plot` run as the user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string BuildDir() {
  const char* dir = std::getenv("CHROMALYST_BUILD_DIR");
  return dir != nullptr ? dir : CHROMALYST_BUILD_DIR_PATH;
}
std::string Cli() {
  return BuildDir() + "/tools/cli/chromalyst-cli";
}
std::string Sim() {
  return BuildDir() + "/tools/sim/orvex-sim";
}

struct Result {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs a shell command; standard error is dropped unless `withErrors`.
Result Shell(const std::string& command, bool withErrors = false) {
  Result r;
  std::FILE* pipe = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (pipe == nullptr) return r;
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "areas-plot-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

TEST(AreasCommand, JudgesPointsAndFrames) {
  struct Case {
    std::string args;
    std::string line;
  };
  const Case cases[] = {
      {"--standard 'GOST R 53784' --x 0.38 --y 0.36",
       R"({"standard": "GOST R 53784", "x": 0.38, "y": 0.36, "area": "white", "inside": true})"},
      {"--standard 'GOST R 53784' --x 0.33 --y 0.2",
       R"({"standard": "GOST R 53784", "x": 0.33, "y": 0.2, "area": null, "inside": false})"},
      {"--standard=СОФ --x 0.59 --y 0.405",
       R"({"standard": "СОФ", "x": 0.59, "y": 0.405, "area": "yellow", "inside": true})"},
  };
  for (const Case& c : cases) {
    const Result r = Shell(Cli() + " areas " + c.args);
    ASSERT_EQ(r.status, 0) << c.args;
    EXPECT_EQ(r.lines, std::vector<std::string>{c.line});
  }
  // CIE illuminants A and D65 from the virtual instrument: the nominal
  // 2700 K and 6500 K quadrangles of the lamp standard.
  for (const auto& [source, area] : {std::pair{"A", "2700K"}, std::pair{"D65", "6500K"}}) {
    const Result r =
        Shell(Sim() + " --source " + source + " --frames 2 --interval-ms 0 --output - | " + Cli() +
              " areas --standard 'GOST R 54350' -");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NE(r.lines[1].find(std::string("\"area\": \"") + area + "\""), std::string::npos)
        << r.lines[1];
  }
}

TEST(AreasCommand, ListsTheCatalogueAndRefusesBadUsage) {
  const Result list = Shell(Cli() + " areas --list");
  ASSERT_EQ(list.status, 0);
  ASSERT_EQ(list.lines.size(), 9u);
  EXPECT_EQ(list.lines[0].rfind(R"({"standard":"GOST R 53784","diagram":"cie1931")", 0), 0u);
  EXPECT_NE(list.lines[0].find(R"({"name":"white","open":false,"vertices":[[0.31,0.306],)"),
            std::string::npos);
  EXPECT_NE(list.lines[7].find(R"("centre":[0.4578,0.4101])"), std::string::npos);

  for (const char* bad :
       {"", "--standard Nowhere --x 0.3 --y 0.3", "--standard 'MSC 70/23' --x 0.3",
        "--standard 'MSC 70/23' --x abc --y 0.3", "--list --x 0.3",
        "--standard 'MSC 70/23' --x 0.3 --y 0.3 file", "--nonsense"}) {
    const Result r = Shell(Cli() + " areas " + bad, true);
    EXPECT_EQ(r.status, 2) << bad;
    ASSERT_FALSE(r.lines.empty()) << bad;
    EXPECT_EQ(r.lines[0].rfind("chromalyst-cli areas: ", 0), 0u) << r.lines[0];
  }
  EXPECT_EQ(Shell(Cli() + " areas --standard 'MSC 70/23' /nonexistent/capture").status, 2);
}

TEST(PlotCommand, WritesPictures) {
  TempDir dir;
  const std::string png = dir.File("zoom.png");
  ASSERT_EQ(Shell(Cli() +
                  " plot --diagram zoom --standard 'GOST R 54350' --x 0.4578 --y 0.4101 "
                  "--size 640x480 --out " +
                  png)
                .status,
            0);
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(640, 480));

  const std::string svg = dir.File("rg.svg");
  ASSERT_EQ(Shell(Cli() + " plot --diagram rg --x 0.3 --y 0.3 --out " + svg).status, 0);
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("CIE rg xy Chromaticity Diagram"), std::string::npos);

  for (const std::string& bad :
       {"--diagram cie1931 --out " + dir.File("a.bmp"), "--out " + dir.File("a.png"),
        "--diagram moon --out " + dir.File("a.png"),
        "--diagram cie1931 --size 10x10 --out " + dir.File("a.png"),
        std::string("--diagram cie1931 --out /nonexistent/dir/a.png")}) {
    EXPECT_EQ(Shell(Cli() + " plot " + bad).status, 2) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.png")));
}

}  // namespace
