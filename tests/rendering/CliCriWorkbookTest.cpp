// chromalyst-cli cri --workbook, run as the user runs it: the workbook holds
// the result that is printed, and a workbook that must stay as it is does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "export/ExportTestSupport.h"
#include "fakes/ShellCommand.h"
#include "platform/FilesTestSupport.h"
#include "rendering/CriFormulas.h"
#include "rendering/SpreadsheetTestSupport.h"

namespace chromalyst {
namespace {

using testing::ErrorOutput;
using testing::RunShell;
using CliRun = testing::ShellResult;  // standard output, then standard error in `out`

CliRun Cri(const std::string& arguments, const std::string& prefix = "") {
  return RunShell(prefix + "'" + testing::CliPath() + "' cri " + arguments, ErrorOutput::Merge);
}

double Number(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  EXPECT_NE(at, std::string::npos) << key;
  return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

// R1 .. R15 of the printed "r" array.
std::vector<double> SpecialIndices(const std::string& json) {
  std::vector<double> r;
  const char* at = json.c_str() + json.find("\"r\": [") + 6;
  for (char* end = nullptr; r.size() < 15; at = end + 1) r.push_back(std::strtod(at, &end));
  return r;
}

// A discharge lamp at 1 nm: three narrow lines on a weak continuum. Its
// lines fall between the instrument's 61 points.
void WriteLineLamp(const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "nm,value\n";
  for (int nm = 380; nm <= 780; ++nm) {
    double value = 0.02;
    for (const auto& [centre, height] : {std::pair{436.0, 0.6}, {546.0, 1.0}, {611.0, 0.8}})
      value += height * std::exp(-0.5 * std::pow((nm - centre) / 1.2, 2));
    out << nm << "," << value << "\n";
  }
}

void WriteSmoothLamp(const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "nm,value\n";
  const colorimetry::Spectrum& a = colorimetry::IlluminantA();
  for (std::size_t i = 0; i < a.size(); ++i) out << a.wavelengths[i] << "," << a.values[i] << "\n";
}

class CliCriWorkbook : public ::testing::Test {
 protected:
  CliCriWorkbook() { ::chmod(folder_.Path().c_str(), 0777); }
  std::filesystem::path File(const char* name) const { return folder_.Path() / name; }
  std::string Saved(const char* cell) {
    auto book = rendering::OpenCriWorkbook(book_);
    const std::string text = book->Text(spreadsheet::ParseCellName(cell), {'.'});
    book->Close(false);
    return text;
  }
  testing::TempFolder folder_;
  std::filesystem::path book_ = File("CRI_KQ.xls");
};

// The index cells hold the printed indices, rounded as the workbook rounds
// them (half away from zero); where the 61 points of E37:F97 would give
// other indices, the printout and the report sheet say so.
TEST_F(CliCriWorkbook, TheWorkbookHoldsThePrintedIndices) {
  WriteLineLamp(File("lines.csv"));
  WriteSmoothLamp(File("smooth.csv"));
  for (const char* lamp : {"lines.csv", "smooth.csv"}) {
    SCOPED_TRACE(lamp);
    const CliRun r = Cri("--spd " + File(lamp).string() + " --workbook " + book_.string());
    ASSERT_EQ(r.status, 0) << r.out;
    const double ra = Number(r.out, "ra");
    EXPECT_EQ(Saved("F4"), std::to_string(std::lround(ra)));
    EXPECT_EQ(Saved("H55"), std::to_string(std::lround(ra)));
    EXPECT_EQ(Saved("H4"), std::to_string(std::lround(Number(r.out, "rall"))));
    const std::vector<double> special = SpecialIndices(r.out);
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(Saved(("H" + std::to_string(40 + i)).c_str()),
                std::to_string(std::lround(special[static_cast<std::size_t>(i)])))
          << "R" << i + 1;
    }
    const std::string report = exporting::ZipMember(book_.string(), "xl/sharedStrings.xml");
    const bool lines = std::string(lamp) == "lines.csv";
    EXPECT_EQ(r.out.find("\"workbook_note\": \"The 61 points of E37:F97 cannot carry this "
                         "spectrum") != std::string::npos,
              lines)
        << r.out;
    EXPECT_EQ(r.out.find("\"workbook_note\": null") != std::string::npos, !lines) << r.out;
    EXPECT_EQ(report.find("cannot carry this spectrum") != std::string::npos, lines);
  }
}

// The workbook must stay as it is: the user made it read-only (checked as an
// ordinary user: the superuser passes every permission check), another
// program holds it, or the path names no file. Exit status 1, the reason,
// and nothing changed or left behind.
TEST_F(CliCriWorkbook, AWorkbookThatMustStayAsItIsIsLeftAlone) {
  WriteSmoothLamp(File("smooth.csv"));
  ASSERT_EQ(Cri("--spd " + File("smooth.csv").string() + " --workbook " + book_.string()).status,
            0);
  const std::string before = testing::ReadBytes(book_.string());
  const std::string spd = "--spd " + File("smooth.csv").string() + " --workbook ";
  const std::string workbook = "\"" + book_.string() + "\"";

  ::chmod(book_.c_str(), 0444);
  const std::string asUser = ::geteuid() == 0 ? "runuser -u nobody -- " : "";
  CliRun r = Cri(spd + book_.string(), asUser);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(workbook + " is read-only; it was left unchanged."), std::string::npos)
      << r.out;
  ::chmod(book_.c_str(), 0644);
  {
    testing::LockHolder holder(book_.string());
    ASSERT_TRUE(holder.Locked());
    r = Cri(spd + book_.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(workbook + " is open in the program CliCriWorkbookT (process " +
                         std::to_string(holder.Pid()) + ", user "),
              std::string::npos)
        << r.out;
  }
  testing::WriteBytes(File(".~lock.CRI_KQ.xls#").string(),
                      ",anna,lab-pc,17.03.2024 10:15,file:///home/anna;");
  r = Cri(spd + book_.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(" is open in an office program of user anna on lab-pc since "),
            std::string::npos)
      << r.out;
  std::filesystem::remove(File(".~lock.CRI_KQ.xls#"));
  EXPECT_EQ(testing::ReadBytes(book_.string()), before);

  ASSERT_EQ(::mkfifo(File("pipe.xls").c_str(), 0600), 0);
  r = Cri(spd + File("pipe.xls").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\"" + File("pipe.xls").string() + "\" is a named pipe, not a file."),
            std::string::npos)
      << r.out;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "CRI_KQ.xls" || name == ".CRI_KQ.xls.lock" || name == "smooth.csv" ||
                name == "pipe.xls")
        << name;
  }
}

}  // namespace
}  // namespace chromalyst
