// The table export's cells and its CSV, written out by hand.
#include "store/TableExport.h"

#include <gtest/gtest.h>

namespace chromalyst::store {
namespace {

Measurement Row(std::int64_t id, std::vector<float> nm, std::vector<float> values) {
  Measurement m;
  m.id = id;
  m.takenAtMs = 1709640000123;
  m.sample = "lamp, \"warm\"";
  m.head = 1;
  m.unit = "lx";
  // Set through a float so that the export must print the float's reading, not the widened
  // double's extra digits.
  m[Quantity::Value] = static_cast<double>(512.3f);
  m[Quantity::ChromaX] = 0.3125;
  m[Quantity::MelanopicEdi] = 0.000015;
  m.wavelengths = std::move(nm);
  m.spectrum = std::move(values);
  return m;
}

TEST(TableExportTest, WritesAHeaderAndARowAMeasurement) {
  std::vector<std::vector<std::string>> rows;
  TableExport table([&](std::vector<std::string>&& row) { rows.push_back(std::move(row)); });
  table.Add(Row(7, {380, 386.7f, 393.3f}, {0.5f, 1, 0.25f}));
  // Another grid: interpolated onto the first one's, edges held.
  table.Add(Row(8, {380, 400}, {0, 1}));
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::string> headStart{"id",         "taken_at",
                                           "sample",     "note",
                                           "operator",   "instrument",
                                           "port",       "file",
                                           "kind",       "unit",
                                           "value",      "X",
                                           "Y",          "Z",
                                           "x",          "y",
                                           "u",          "v",
                                           "cct",        "duv",
                                           "wavelength", "wavelength_kind",
                                           "purity",     "ra",
                                           "r9",         "rf",
                                           "rg",         "mel_edi",
                                           "380",        "386.7",
                                           "393.3"};
  // The spectrum columns are named from the first measurement's wavelengths.
  EXPECT_EQ(rows[0], headStart);
  EXPECT_EQ(rows[1][0], "7");
  EXPECT_EQ(rows[1][1], "2024-03-05T12:00:00.123Z");
  // The kind column shows head 1.
  EXPECT_EQ(rows[1][8], "1");
  EXPECT_EQ(rows[1][10], "512.3");  // the instrument's float, as it reads
  EXPECT_EQ(rows[1][14], "0.3125");
  EXPECT_EQ(rows[1][18], "");          // no CCT
  EXPECT_EQ(rows[1][27], "0.000015");  // never in exponent form
  EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 28, rows[1].end()),
            (std::vector<std::string>{"0.5", "1", "0.25"}));
  // 386.7 nm is 0.335 of the way to 400 nm, 393.3 nm 0.665.
  EXPECT_EQ(rows[2][28], "0");
  // On the second grid 380 → 0 and 400 → 1, so 386.7 is (386.7 - 380) / 20 = 0.335, and 393.3
  // gives 0.665.
  EXPECT_NEAR(std::stod(rows[2][29]), 0.335, 1e-6);
  EXPECT_NEAR(std::stod(rows[2][30]), 0.665, 1e-6);
}

TEST(TableExportTest, QuotesOnlyWhatNeedsIt) {
  // A space or an empty field needs no quotes, and each line ends in CRLF.
  EXPECT_EQ(CsvLine({"a", "b c", ""}), "a,b c,\r\n");
  // A comma, a quote or a newline makes a field quoted. Quotes inside are doubled, and the newline
  // stays inside the quotes.
  EXPECT_EQ(CsvLine({"x,y", "say \"hi\"", "1\n2"}), "\"x,y\",\"say \"\"hi\"\"\",\"1\n2\"\r\n");
}

}  // namespace
}  // namespace chromalyst::store
