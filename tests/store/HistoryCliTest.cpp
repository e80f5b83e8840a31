// chromalyst-cli history as a user runs it, on a library filled by hand.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "fakes/ShellCommand.h"
#include "spectra/SpectrumFile.h"
#include "store/CliTestSupport.h"

namespace chromalyst::testing {
namespace {

using store::Measurement;
using store::Quantity;

// Times are in milliseconds, the unit takenAtMs holds.
constexpr std::int64_t kMinute = 60'000;
// 2024-03-05 12:00:00 UTC.
constexpr std::int64_t kNoon = 1709640000000;

// The JSON value text of `key` in a line ("12", "\"lamp\"", "null").
std::string Field(const std::string& line, const std::string& key) {
  // The key goes into the pattern unescaped. The captured value is a quoted string with backslash
  // escapes, a bracketed array without nested brackets, or everything up to the next comma or
  // brace. In {"id": 7, "x": 0.3}, the key "x" gives "0.3".
  const std::regex value("\"" + key + "\": ?(\"(?:[^\"\\\\]|\\\\.)*\"|\\[[^\\]]*\\]|[^,}]+)");
  std::smatch m;
  return std::regex_search(line, m, value) ? m[1].str() : "<missing>";
}

class HistoryCliTest : public ::testing::Test {
 protected:
  // Every test starts from a new library file in its own temporary folder. It is opened here so
  // measurements can be stored directly and then read by the CLI through --db.
  void SetUp() override {
    EnsureApplication();
    db_ = folder_.Path().string() + "/lab.sqlite";
    library_ = store::Store::Open(store::ParseLocation(db_));
  }
  // The batch is taken by value and handed to Insert, and the ids are then read from it, so Insert
  // sets each measurement's id in place.
  std::vector<std::int64_t> Store(std::vector<Measurement> batch) {
    library_->Insert(batch);
    std::vector<std::int64_t> ids;
    for (const Measurement& m : batch) ids.push_back(m.id);
    return ids;
  }
  // Every history command is pointed at this test's library; standard error is dropped unless a
  // test asks for it merged.
  ShellResult History(const std::string& arguments, ErrorOutput errors = ErrorOutput::Drop) {
    return RunShell(CliPath() + " history " + arguments + " --db " + db_, errors);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.Path().string() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  TempFolder folder_;
  std::string db_;
  std::unique_ptr<store::Store> library_;
  store::Deriver deriver_;
};

// The same frame, decoded straight from its bytes and listed from the library, must give the same
// text for each shared key. Listing adds the id, the time in UTC with milliseconds, the sample,
// the unit and a null EDI for this frame.
TEST_F(HistoryCliTest, ListsWithTheKeysDecodeUses) {
  const store::CapturedFrame frame = TestFrame(kNoon, 12345);
  const std::int64_t id = Store({deriver_.FromFrame(frame)})[0];
  const std::string bytes = Write("frame.bin", std::string(frame.bytes.begin(), frame.bytes.end()));
  const ShellResult decoded = RunShell(CliPath() + " decode --json " + bytes);
  const ShellResult listed = History("list --json");
  ASSERT_EQ(decoded.lines.size(), 1u);
  ASSERT_EQ(listed.lines.size(), 1u);
  for (const char* key : {"kind", "X", "Y", "Z", "x", "y", "u", "v", "value", "cct"}) {
    EXPECT_EQ(Field(listed.lines[0], key), Field(decoded.lines[0], key)) << key;
  }
  EXPECT_EQ(Field(listed.lines[0], "id"), std::to_string(id));
  EXPECT_EQ(Field(listed.lines[0], "taken_at"), "\"2024-03-05T12:00:00.000Z\"");
  EXPECT_EQ(Field(listed.lines[0], "sample"), "\"burn-in\"");
  EXPECT_EQ(Field(listed.lines[0], "unit"), "\"cd/m2\"");
  EXPECT_EQ(Field(listed.lines[0], "mel_edi"), "null");

  // show prints the stored frame as lowercase hex, two digits per byte, built here the same way,
  // and prints the spectrum as decode does.
  const ShellResult shown = History("show " + std::to_string(id) + " --json");
  ASSERT_EQ(shown.lines.size(), 1u);
  std::string hex;
  for (const std::uint8_t b : frame.bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  EXPECT_EQ(Field(shown.lines[0], "frame"), "\"" + hex + "\"");
  EXPECT_EQ(Field(shown.lines[0], "wavelengths"), Field(decoded.lines[0], "wavelengths"));
  EXPECT_EQ(Field(shown.lines[0], "values"), Field(decoded.lines[0], "values"));
  // An id with no measurement ends with status 2, and the message names the id.
  const ShellResult missing = History("show 999", ErrorOutput::Merge);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("there is no measurement 999"), std::string::npos) << missing.out;
}

// Four measurements a minute apart. The sample pattern ignores case, as "lamp*" takes "Lamp A",
// and --last 2 keeps the two latest of what the other filters leave. --since and --until both
// include their bounds: id[1], taken exactly at the --since moment, and id[2], at the --until
// moment, are both listed. An --until before all of them lists nothing.
TEST_F(HistoryCliTest, FiltersChooseWhatIsListed) {
  const std::vector<std::int64_t> id =
      Store({Made(kNoon, "Lamp A"), Made(kNoon + kMinute, "lamp B"),
             Made(kNoon + 2 * kMinute, "LED"), Made(kNoon + 3 * kMinute, "lamp C")});
  struct Case {
    std::string filters;
    std::vector<std::int64_t> expected;
  };
  const std::vector<Case> cases{
      {"", id},
      {"--sample 'lamp*'", {id[0], id[1], id[3]}},
      {"--sample 'lamp*' --last 2", {id[1], id[3]}},
      {"--since 2024-03-05T12:01:00Z", {id[1], id[2], id[3]}},
      {"--since 2024-03-05T12:01:00Z --until 2024-03-05T12:02:00Z", {id[1], id[2]}},
      {"--until 2024-03-04", {}},
  };
  for (const Case& c : cases) {
    const ShellResult r = History("list --json " + c.filters);
    EXPECT_EQ(r.status, 0) << c.filters;
    EXPECT_EQ(PrintedIds(r.lines), c.expected) << c.filters;
  }
  // The text table has a heading line, one row per measurement and a count line, singular for one;
  // "led" finds "LED".
  const ShellResult table = History("list --text --sample led");
  ASSERT_EQ(table.lines.size(), 3u);
  EXPECT_NE(table.lines[1].find("LED"), std::string::npos);
  EXPECT_EQ(table.lines[2], "1 measurement");
}

TEST_F(HistoryCliTest, SumsUpAsWorkedOutByHand) {
  // value 1, 2, 3, 4: mean 2.5, sd sqrt(5/3) = 1.2909944487358056.
  Store({Made(kNoon, "a", {{Quantity::Value, 1}}), Made(kNoon + 1, "a", {{Quantity::Value, 2}}),
         Made(kNoon + 2, "a", {{Quantity::Value, 3}}),
         Made(kNoon + 3, "a", {{Quantity::Value, 4}})});
  // The squared deviations 2.25, 0.25, 0.25 and 2.25 sum to 5, which is divided by n - 1 = 3. ra,
  // held by no measurement, gives n 0 and null for every other figure.
  const ShellResult r = History("stats --json --quantity value --quantity ra");
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0],
            "{\"quantity\": \"value\", \"n\": 4, \"mean\": 2.5, \"sd\": 1.2909944487358056, "
            "\"min\": 1, \"max\": 4}");
  EXPECT_EQ(r.lines[1],
            "{\"quantity\": \"ra\", \"n\": 0, \"mean\": null, \"sd\": null, \"min\": null, "
            "\"max\": null}");
  // Without --quantity, stats covers this fixed list in this order.
  std::vector<std::string> quantities;
  for (const std::string& line : History("stats --json").lines)
    quantities.push_back(Field(line, "quantity"));
  EXPECT_EQ(quantities, (std::vector<std::string>{"\"value\"", "\"x\"", "\"y\"", "\"u\"", "\"v\"",
                                                  "\"cct\"", "\"duv\"", "\"ra\""}));
}

TEST_F(HistoryCliTest, JudgesTheStabilisationWithItsFigures) {
  // 1000, 1002, 1004 at 0, 15 and 30 min: 4 / 1002 = 0.399 % < 0.5 %.
  Store({Made(kNoon, "lamp", {{Quantity::Value, 1000}}),
         Made(kNoon + 15 * kMinute, "lamp", {{Quantity::Value, 1002}}),
         Made(kNoon + 30 * kMinute, "lamp", {{Quantity::Value, 1004}})});
  // variation_percent is the spread over the mean, 400 / 1002, and span_min counts from the first
  // reading to the last. --limit 0.3 lies below that variation and turns the verdict, and --count
  // 4 asks for more readings than the three stored.
  const ShellResult r = History("stats --stability --json");
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(Field(r.lines[0], "verdict"), "\"stable\"");
  EXPECT_NEAR(std::stod(Field(r.lines[0], "variation_percent")), 400.0 / 1002, 1e-9);
  EXPECT_EQ(Field(r.lines[0], "span_min"), "30");
  const ShellResult strict = History("stats --stability --json --limit 0.3");
  EXPECT_EQ(Field(strict.lines[0], "verdict"), "\"unstable\"");
  const ShellResult longer = History("stats --stability --json --count 4");
  EXPECT_EQ(Field(longer.lines[0], "verdict"), "\"too few readings\"");
}

// The sample holds a comma and double quotes and the note a line feed, so the CSV must quote both
// for Python's csv reader. The script prints the row and field counts, the two fields (line feed
// shown as '|'), the value column, and the first and last spectrum columns.
TEST_F(HistoryCliTest, ExportsACsvThatPythonReadsAsIs) {
  Measurement m = deriver_.FromFrame(TestFrame(kNoon, 5000));
  m.sample = "Лампа, \"тёплая\"";
  m.note = "line one\nline two";
  Store({m, deriver_.FromFrame(TestFrame(kNoon + 1, 6000))});
  const std::string csv = folder_.Path().string() + "/out.csv";
  ASSERT_EQ(History("export --format csv --out " + csv).status, 0);
  const ShellResult read = RunShell(
      "python3 -c \"import csv, sys; rows = list(csv.reader(open(sys.argv[1], newline='', "
      "encoding='utf-8'))); print(len(rows), len(rows[0]), len(rows[1])); print(rows[1][2]); "
      "print(rows[1][3].replace(chr(10), '|')); print(rows[0][10], rows[1][10], rows[2][10]); "
      "print(rows[0][28], rows[0][-1], rows[1][28])\" " +
      csv);
  ASSERT_EQ(read.status, 0) << read.out;
  ASSERT_EQ(read.lines.size(), 5u);
  EXPECT_EQ(read.lines[0], "3 89 89");  // 28 columns and 61 wavelengths
  EXPECT_EQ(read.lines[1], "Лампа, \"тёплая\"");
  EXPECT_EQ(read.lines[2], "line one|line two");
  // Column 10 is headed value and holds the two measurements' values. Column 28 starts the
  // spectrum: it is headed 380, the last column is 780, and the first stored value is 0.5.
  EXPECT_EQ(read.lines[3], "value 500 600");
  EXPECT_EQ(read.lines[4], "380 780 0.5");

  const std::string xlsx = folder_.Path().string() + "/out.xlsx";
  ASSERT_EQ(History("export --format xlsx --out " + xlsx).status, 0);
  std::ifstream in(xlsx, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  // An xlsx file is a zip archive, which starts with the bytes PK.
  EXPECT_EQ(std::string(magic, 2), "PK");
}

// The TM-27 export writes one file per measurement into the folder, named from its id and its
// sample with the space turned into an underscore. The file must read back with its header filled
// from the measurement. Importing it into a second, new library must give the same sample, time
// and note.
TEST_F(HistoryCliTest, ExportsTm27FilesThatReadBackAndImport) {
  Measurement m = deriver_.FromFrame(TestFrame(kNoon, 5000));
  m.sample = "lamp 1";
  m.note = "after warm-up";
  const std::int64_t id = Store({m})[0];
  const std::string folder = folder_.Path().string() + "/spdx";
  ASSERT_EQ(History("export --format tm27 --out " + folder).status, 0);
  const std::string file = folder + "/" + std::to_string(id) + "-lamp_1.spdx";
  const spectra::LoadedSpectrum loaded = spectra::ReadSpectrumFile(file);
  EXPECT_EQ(loaded.format, spectra::SpectralFormat::Tm27);
  const spectra::SpectralHeader& h = loaded.document.header;
  EXPECT_EQ(h.description, "lamp 1");
  EXPECT_EQ(h.uniqueIdentifier, std::to_string(id));
  // rfind at position 0 checks only that the creator starts with this prefix.
  EXPECT_EQ(h.documentCreator.rfind("Chromalyst ", 0), 0u) << h.documentCreator;
  EXPECT_EQ(h.measurementEquipment, "Orvex-KQ, luminance head");
  EXPECT_EQ(h.comments, "after warm-up");
  EXPECT_EQ(h.reportDate, "2024-03-05T12:00:00.000Z");
  EXPECT_EQ(loaded.document.spectralQuantity, "relative");
  ASSERT_EQ(loaded.document.spectrum.size(), 61u);
  EXPECT_DOUBLE_EQ(loaded.document.spectrum.values[0], 0.5);

  // Into another library: the same sample, moment and colour.
  const std::string other = folder_.Path().string() + "/other.sqlite";
  const ShellResult imported =
      RunShell(CliPath() + " history import --json " + file + " --db " + other);
  ASSERT_EQ(imported.status, 0);
  ASSERT_EQ(imported.lines.size(), 1u);
  EXPECT_EQ(Field(imported.lines[0], "sample"), "\"lamp 1\"");
  EXPECT_EQ(Field(imported.lines[0], "taken_at"), "\"2024-03-05T12:00:00.000Z\"");
  EXPECT_EQ(Field(imported.lines[0], "note"), "\"after warm-up\"");
}

// The good file holds 81 points from 380 to 780 nm, and the broken one descends on its third line.
// One refused file among accepted ones ends with status 1, and only the accepted file prints an
// id. Its sample is the file name's stem, its note comes from --note, and the refused file is
// named in the output.
TEST_F(HistoryCliTest, ImportsSpectrumFilesAsMeasurements) {
  // CIE illuminant A every 5 nm: x 0.44757, y 0.40745 (CIE 15:2004).
  std::ostringstream a;
  a << "nm,A\n";
  const colorimetry::Spectrum& table = colorimetry::IlluminantA();
  for (int nm = 380; nm <= 780; nm += 5) a << nm << "," << table.At(nm) << "\n";
  const std::string good = Write("incandescent.csv", a.str());
  const std::string bad = Write("broken.csv", "nm,value\n380,1\n370,2\n");
  const ShellResult r = RunShell(CliPath() + " history import --json " + good + " " + bad +
                                     " --note 'from the old program' --db " + db_,
                                 ErrorOutput::Merge);
  EXPECT_EQ(r.status, 1);  // one file refused
  const std::vector<std::int64_t> ids = PrintedIds(r.lines);
  ASSERT_EQ(ids.size(), 1u);
  const std::optional<Measurement> m = library_->Load(ids[0]);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->sample, "incandescent");
  EXPECT_EQ(m->note, "from the old program");
  EXPECT_EQ(m->sourceFile, good);
  EXPECT_NEAR(*(*m)[Quantity::ChromaX], 0.44757, 1e-4);
  EXPECT_NEAR(*(*m)[Quantity::ChromaY], 0.40745, 1e-4);
  EXPECT_NEAR(*(*m)[Quantity::Cct], 2856, 2);
  EXPECT_FALSE((*m)[Quantity::Value]);  // a relative spectrum
  EXPECT_EQ(m->wavelengths.size(), 81u);
  EXPECT_NE(r.out.find("broken.csv"), std::string::npos) << r.out;
}

// Runs the command on a pseudo-terminal, answering `answer` to its question.
int RunAnswering(const std::string& command, const std::string& answer, std::string& seen) {
  // forkpty gives the child a terminal on its standard streams, so the CLI sees an interactive
  // user and asks its question. The child runs the command through sh and exits with 127 if exec
  // fails.
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  char buffer[512];
  // Reads until "[y/N]" appears or the terminal gives no more, then types the answer and a line
  // feed.
  while (seen.find("[y/N]") == std::string::npos) {
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  const std::string line = answer + "\n";
  if (::write(terminal, line.data(), line.size()) < 0) return -1;
  // Reads the rest until read returns zero or an error, as it does once the child has closed the
  // terminal, so all output is in seen before waiting.
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(terminal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The child's exit status, or -1 when it did not exit normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// With standard input from /dev/null and no --yes, delete refuses with status 2 and removes
// nothing. Through the pseudo-terminal, "n" keeps all four and still ends with 0, and "y" removes
// the two "old". After that, 'old*' matches only "older", the one left besides "keep".
TEST_F(HistoryCliTest, DeletesOnlyWhenToldOrAnswered) {
  Store({Made(kNoon, "keep"), Made(kNoon + 1, "old"), Made(kNoon + 2, "old"),
         Made(kNoon + 3, "older")});
  const ShellResult refused = History("delete --sample old </dev/null", ErrorOutput::Merge);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("measurements needs --yes or an answer at a terminal"),
            std::string::npos);
  EXPECT_EQ(library_->Count({}), 4);

  std::string seen;
  EXPECT_EQ(RunAnswering(CliPath() + " history delete --sample old --db " + db_, "n", seen), 0);
  EXPECT_NE(seen.find("Delete 2 measurements from " + db_ + "?"), std::string::npos) << seen;
  EXPECT_EQ(library_->Count({}), 4);
  seen.clear();
  EXPECT_EQ(RunAnswering(CliPath() + " history delete --sample old --db " + db_, "y", seen), 0);
  EXPECT_EQ(library_->Count({}), 2);

  const ShellResult told = History("delete --sample 'old*' --yes", ErrorOutput::Merge);
  EXPECT_EQ(told.status, 0);
  EXPECT_NE(told.out.find("1 measurement deleted"), std::string::npos) << told.out;
  EXPECT_EQ(library_->Count({.sample = "keep"}), 1);
  EXPECT_EQ(library_->Count({}), 1);
}

// Fifty CCT values, 3000 to 3049, a minute apart. The SVG must hold a line, a title naming
// quantity and sample, and 3050 at the top of the axis. For the .png output, the file's second to
// fourth bytes must spell PNG.
TEST_F(HistoryCliTest, DrawsATrend) {
  std::vector<Measurement> batch;
  for (int i = 0; i < 50; ++i) {
    batch.push_back(Made(kNoon + i * kMinute, "lamp", {{Quantity::Cct, 3000.0 + i}}));
  }
  Store(batch);
  const std::string svg = folder_.Path().string() + "/cct.svg";
  ASSERT_EQ(History("trend --quantity cct --sample lamp --out " + svg).status, 0);
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<polyline"), std::string::npos);
  EXPECT_NE(text.find(">cct of lamp</text>"), std::string::npos);
  EXPECT_NE(text.find(">3050</text>"), std::string::npos);  // the top of the value axis
  const std::string png = folder_.Path().string() + "/cct.png";
  ASSERT_EQ(History("trend --quantity cct --out " + png).status, 0);
  std::ifstream picture(png, std::ios::binary);
  char magic[4] = {};
  picture.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_EQ(History("trend --quantity ra --out " + svg).status, 2);  // no Ra anywhere
}

// A missing library ends with status 1 and each usage fault with 2, and each message must appear
// in the merged output.
TEST_F(HistoryCliTest, TellsWhatIsWrong) {
  struct Case {
    std::string command;
    int status;
    std::string says;
  };
  const std::string missing = folder_.Path().string() + "/none.sqlite";
  const std::vector<Case> cases{
      {"history list --db " + missing, 1, "There is no measurement library at " + missing},
      {"history bogus", 2, "unknown history command 'bogus'"},
      {"history list --since soon", 2, "option --since needs a date and time"},
      {"history trend --out x.svg", 2, "trend takes one --quantity"},
      {"history stats --quantity lux", 2, "unknown quantity 'lux'"},
      {"history export --format pdf --out x", 2, "export needs --format csv, tm27 or xlsx"},
      {"history show", 2, "show takes one measurement id"},
  };
  for (const Case& c : cases) {
    const ShellResult r = RunShell(CliPath() + " " + c.command, ErrorOutput::Merge);
    EXPECT_EQ(r.status, c.status) << c.command;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.command << ": " << r.out;
  }
  EXPECT_NE(::access(missing.c_str(), F_OK), 0);  // looking made no library
}

}  // namespace
}  // namespace chromalyst::testing
