#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "colorimetry/Cri.h"
#include "platform/Error.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/XlsxFile.h"
#include "rendering/SpreadsheetTestSupport.h"

namespace chromalyst::spreadsheet {
namespace {

using testing::InstrumentGrid;
using testing::TempFolder;
using testing::WriteLightInputs;

const format::FormatSettings kDot{'.'};
const format::FormatSettings kComma{','};

TEST(CellTest, VariantToTextFollowsTheGeneralRule) {
  struct Case {
    CellValue value;
    format::FormatSettings settings;
    std::string text;
  };
  const Case cases[] = {
      {CellValue{}, kDot, ""},         {85.0, kDot, "85"},
      {85.4, kComma, "85,4"},          {1.0 / 3.0, kDot, "0.333333333333333"},
      {std::int32_t{-7}, kDot, "-7"},  {0.1f, kDot, "0.1"},
      {std::string("Тц"), kDot, "Тц"},
  };
  for (const Case& c : cases) EXPECT_EQ(VariantToText(c.value, c.settings), c.text);
}

TEST(CellTest, CellNamesReadBothWays) {
  EXPECT_EQ(ParseCellName("E7"), (CellRef{7, 5}));
  EXPECT_EQ(ParseCellName("AA10"), (CellRef{10, 27}));
  EXPECT_EQ(CellName({97, 6}), "F97");
  EXPECT_EQ(CellName({1, 27}), "AA1");
  for (const char* bad : {"", "E", "7", "e7", "E0", "E7x"}) {
    EXPECT_THROW(ParseCellName(bad), Error) << bad;
  }
}

class WorkbookTest : public ::testing::Test {
 protected:
  std::filesystem::path NewBook() {
    const auto path = folder_.Path() / "CRI_KQ.xls";
    rendering::CreateEmptyCriWorkbook(path);
    return path;
  }
  TempFolder folder_;
};

TEST_F(WorkbookTest, ResultsFollowTheInputsAndSurviveASave) {
  const auto path = NewBook();
  const colorimetry::Spectrum f2 = InstrumentGrid(colorimetry::IlluminantF(2));
  const colorimetry::CriResult expected = colorimetry::ColourRendering(f2);
  {
    auto book = rendering::OpenCriWorkbook(path);
    WriteLightInputs(*book, f2, 1.5, "klx", 4230);
    book->Write({7, 5}, std::string("12.01.2006"));
    EXPECT_EQ(book->Text({4, 6}, kDot), std::to_string(std::lround(expected.ra)));
    EXPECT_EQ(book->Text({55, 8}, kDot), std::to_string(std::lround(expected.ra)));
    EXPECT_EQ(book->Text({4, 8}, kDot), std::to_string(std::lround(expected.rall)));
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(std::get<std::int32_t>(book->Value({40 + i, 8})), std::lround(expected.r[i]))
          << "R" << i + 1;
    }
    EXPECT_EQ(std::get<float>(book->Value({37, 6})), static_cast<float>(f2.values[0]));
    EXPECT_THROW(book->Write({4, 6}, 1.0), Error);  // a result is no input
    book->Close(true);
  }
  auto again = rendering::OpenCriWorkbook(path);
  EXPECT_EQ(again->Text({7, 5}, kDot), "12.01.2006");
  EXPECT_EQ(again->Text({26, 7}, kDot), "klx");
  EXPECT_EQ(again->Text({4, 6}, kDot), std::to_string(std::lround(expected.ra)));
  // Numbers come back as doubles holding the single's value.
  EXPECT_FLOAT_EQ(static_cast<float>(std::get<double>(again->Value({37, 6}))),
                  static_cast<float>(f2.values[0]));
}

// Ee and PAR of an equal-energy spectrum, from the definitions: the level P
// (W/m²/nm) that gives E lx is E / (683 · Σȳ), Ee = 400 P, and the photons
// of a flat band are P/(h·c·N_A) · (b² − a²)/2 (trapezoids are exact on λ).
TEST_F(WorkbookTest, PhotonFluxOfAnEqualEnergySpectrum) {
  double sumY = 0;  // trapezoid of ȳ over 380-780 nm at 1 nm, from the CIE table
  {
    std::ifstream in(std::string(CHROMALYST_CIE_DIR_PATH) + "/cie1931_2deg_cmf_1nm.csv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::stringstream row(line);
      std::string nm, x, y;
      std::getline(row, nm, ',');
      std::getline(row, x, ',');
      std::getline(row, y, ',');
      const int w = std::stoi(nm);
      if (w >= 380 && w <= 780) sumY += (w == 380 || w == 780 ? 0.5 : 1.0) * std::stod(y);
    }
  }
  const double lux = 2000;
  const double level = lux / (683 * sumY);
  const double perPhotonMole = 6.62607015e-34 * 299792458.0 * 6.02214076e23;
  const auto band = [&](double a, double b) {
    return level * (b * b - a * a) / 2 * 1e-9 / perPhotonMole * 1e6;
  };
  const auto round2 = [](double v) { return std::round(v * 100) / 100; };

  const auto path = NewBook();
  auto book = rendering::OpenCriWorkbook(path);
  const colorimetry::Spectrum flat{{380, 780}, {1, 1}};
  WriteLightInputs(*book, InstrumentGrid(flat), 2, "klx", 5455);
  EXPECT_DOUBLE_EQ(std::get<double>(book->Value({7, 13})), round2(400 * level));
  EXPECT_DOUBLE_EQ(std::get<double>(book->Value({4, 9})), round2(band(400, 500)));
  EXPECT_DOUBLE_EQ(std::get<double>(book->Value({4, 10})), round2(band(500, 600)));
  EXPECT_DOUBLE_EQ(std::get<double>(book->Value({4, 11})), round2(band(600, 700)));
  EXPECT_DOUBLE_EQ(std::get<double>(book->Value({4, 12})), round2(band(400, 700)));
  // lx and klx differ by 1000; another head's unit has no photon flux.
  book->Write({26, 7}, std::string("lx"));
  book->Write({26, 6}, 2000.0);
  EXPECT_DOUBLE_EQ(std::get<double>(book->Value({7, 13})), round2(400 * level));
  book->Write({26, 7}, std::string("cd/m"));
  EXPECT_EQ(book->Text({4, 12}, kDot), "");
}

TEST_F(WorkbookTest, LightWithoutACctHasNoResults) {
  const auto path = NewBook();
  auto book = rendering::OpenCriWorkbook(path);
  EXPECT_THROW(book->Value({4, 6}), Error);  // no spectrum at all
  WriteLightInputs(*book, InstrumentGrid(colorimetry::IlluminantA()), 500, "lx", 0);
  EXPECT_THROW(book->Value({4, 6}), Error);  // the instrument sent CCT 0
  EXPECT_THROW(book->Value({4, 12}), Error);
  const colorimetry::Spectrum dark{{380, 780}, {0, 0}};
  WriteLightInputs(*book, InstrumentGrid(dark), 500, "lx", 2856);
  EXPECT_THROW(book->Value({40, 8}), Error);  // all zeros
  EXPECT_THROW(book->Value({7, 13}), Error);
}

TEST_F(WorkbookTest, OpenRefusesWhatIsNotAFreeWorkbookOfOurs) {
  EXPECT_THROW(rendering::OpenCriWorkbook(folder_.Path() / "missing.xls"), Error);
  const auto text = folder_.Path() / "text.xls";
  std::ofstream(text) << "not a spreadsheet";
  EXPECT_THROW(rendering::OpenCriWorkbook(text), Error);

  const auto path = NewBook();
  auto first = rendering::OpenCriWorkbook(path);
  try {
    rendering::OpenCriWorkbook(path);
    ADD_FAILURE() << "a second holder opened a locked workbook";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
  }
  first->Close(false);
  EXPECT_THROW(first->Close(true), Error);  // nothing is saved without the lock
  EXPECT_NO_THROW(rendering::OpenCriWorkbook(path));
}

// Found by the workbook fuzzer: a refusal from inside the XML reader (here a
// cell naming a shared text that the renamed part no longer holds) leaked the
// parser, as the exception unwound through its C frames (the sanitizer build
// reports the leak).
TEST_F(WorkbookTest, ARefusalInsideAnXmlPartIsAClearErrorAndLeaksNothing) {
  const auto path = NewBook();
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string name = "xl/sharedStrings.xml";
  for (auto at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at)) {
    bytes.replace(at, name.size(), "xl/s(aredStrings.xml");
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  try {
    rendering::OpenCriWorkbook(path);
    ADD_FAILURE() << "opened";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("names no shared text"), std::string::npos) << e.what();
  }
}

TEST_F(WorkbookTest, FailedSaveLeavesTheOldWorkbookWhole) {
  const auto path = NewBook();
  {
    auto book = rendering::OpenCriWorkbook(path);
    book->Write({9, 5}, std::string("kept"));
    book->Close(true);
  }
  auto book = rendering::OpenCriWorkbook(path);
  book->Write({9, 5}, std::string(40000, 'x'));  // longer than a cell may hold
  EXPECT_THROW(book->Close(true), Error);
  book.reset();  // a failed close keeps the workbook open and locked until it is let go
  EXPECT_EQ(rendering::OpenCriWorkbook(path)->Text({9, 5}, kDot), "kept");
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "CRI_KQ.xls" || name == ".CRI_KQ.xls.lock") << name;
  }
}

// The saved workbook opens in a real spreadsheet program, where one is installed.
TEST_F(WorkbookTest, LibreOfficeReadsTheSavedWorkbook) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no soffice here";
  }
  const auto path = NewBook();
  const colorimetry::Spectrum a = InstrumentGrid(colorimetry::IlluminantA());
  {
    auto book = rendering::OpenCriWorkbook(path);
    WriteLightInputs(*book, a, 850, "lx", 2856);
    book->Close(true);
  }
  // The content decides the format, not the name; a profile of its own keeps
  // parallel runs apart.
  const auto copy = folder_.Path() / "copy.xlsx";
  std::filesystem::copy_file(path, copy);
  const std::string command = "cd '" + folder_.Path().string() + "' && HOME='" +
                              folder_.Path().string() + "' soffice -env:UserInstallation=file://" +
                              folder_.Path().string() +
                              "/profile --headless --convert-to csv copy.xlsx >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream csv(folder_.Path() / "copy.csv");
  std::vector<std::string> lines;
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 55u);
  const int ra = static_cast<int>(std::lround(colorimetry::ColourRendering(a).ra));
  // Row 4: F4 Ra; row 26: the illuminance with its unit.
  EXPECT_NE(lines[3].find("," + std::to_string(ra) + ","), std::string::npos) << lines[3];
  EXPECT_NE(lines[25].find("850,lx"), std::string::npos) << lines[25];
}

}  // namespace
}  // namespace chromalyst::spreadsheet
