/*
 * Checks the command-line option parser and its value helpers. Parse builds one parser over a
 * Parsed record with a flag, a short alias, a valued option and a positional callback, then runs
 * it. Complaint returns the UsageError text, or "accepted" when nothing is thrown. The tests cover
 * both spellings of a value, the "--" terminator, each misuse message, range-checked values and
 * how the automatic output mode resolves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/options/OptionParser.h"
#include "platform/options/OutputMode.h"

namespace chromalyst::options {
namespace {

struct Parsed {
  bool verbose = false;
  std::string name;
  std::vector<std::string> rest;
};

Parsed Parse(const std::vector<std::string>& args) {
  Parsed p;
  // Flag and Value write into p's fields during Parse, and arguments that are not options go to
  // the Positional callback in order, so p is complete only after the chain runs.
  OptionParser()
      .Flag("--verbose", p.verbose)
      .Alias("-v", "--verbose")
      .Value("--name", p.name)
      .Positional([&](const std::string& arg) { p.rest.push_back(arg); })
      .Parse(args);
  return p;
}

std::string Complaint(const std::vector<std::string>& args) {
  try {
    Parse(args);
  } catch (const UsageError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(OptionParser, BothValueSpellingsMeanTheSame) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--name", "a=b", "-v", "-", "file"}, {"--name=a=b", "--verbose", "-", "file"}}) {
    const Parsed p = Parse(args);
    EXPECT_TRUE(p.verbose);
    EXPECT_EQ(p.name, "a=b");
    EXPECT_EQ(p.rest, (std::vector<std::string>{"-", "file"}));
  }
  // An empty inline value is a value; "--" ends the options.
  EXPECT_EQ(Parse({"--name="}).name, "");
  // After "--", even an argument that looks like an option is positional.
  EXPECT_EQ(Parse({"--", "--name"}).rest, std::vector<std::string>{"--name"});
}

TEST(OptionParser, EveryMisuseHasItsOneText) {
  struct Case {
    std::vector<std::string> args;
    const char* text;
  };
  // An unknown option is named without its inline value, so "--bogus=1" gives the same text as
  // "--bogus".
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--name"}, "option --name needs a value"},
      {{"--verbose=yes"}, "option --verbose takes no value"},
  };
  for (const Case& c : cases) EXPECT_EQ(Complaint(c.args), c.text) << c.args[0];

  // Flag also accepts a callback instead of a bool; a parser with no Positional handler refuses
  // any stray argument.
  EXPECT_THROW(OptionParser().Flag("--a", [] {}).Parse({"stray"}), UsageError);
  try {
    OptionParser().Parse({"stray"});
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "unexpected argument 'stray'");
  }
}

TEST(OptionParser, ValuesAreCheckedWithOneComplaintForm) {
  // Bounds are inclusive: 32 with a limit of 32 is accepted, as is UINT64_MAX for a count.
  EXPECT_EQ(ParseWholeValue("--com", "32", 1, 32), 32);
  EXPECT_EQ(ParseCountValue("--frames", "18446744073709551615", 1, UINT64_MAX), UINT64_MAX);
  EXPECT_DOUBLE_EQ(ParseNumberValue("--value", "2.5", 0, 10), 2.5);
  struct Case {
    std::string text;
    const char* complaint;
  };
  // Every refusal uses the same text naming the option, range and quoted input; a leading '+' is
  // refused here although ParseInt32 accepts it, and an empty input shows as ''.
  for (const Case& c : std::vector<Case>{
           {"0", "option --com needs a whole number from 1 to 32, not '0'"},
           {"3x", "option --com needs a whole number from 1 to 32, not '3x'"},
           {"", "option --com needs a whole number from 1 to 32, not ''"},
           {"+4", "option --com needs a whole number from 1 to 32, not '+4'"},
       }) {
    try {
      ParseWholeValue("--com", c.text, 1, 32);
      ADD_FAILURE() << c.text;
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.complaint);
    }
  }
  EXPECT_THROW(ParseCountValue("--n", "-1", 0, 5), UsageError);
  // "nan" is refused, and 10.5 lies above the inclusive maximum of 10.
  EXPECT_THROW(ParseNumberValue("--value", "nan", 0, 10), UsageError);
  EXPECT_THROW(ParseNumberValue("--value", "10.5", 0, 10), UsageError);
  // A reader's own error about a value is bad usage too.
  EXPECT_THROW(ReadValue([]() -> int { throw Error("bad port entry"); }), UsageError);
}

// ResolveOutputMode takes a descriptor: an explicitly chosen mode is returned unchanged, and
// Automatic becomes Json when the descriptor is not a terminal, here -1.
TEST(OutputMode, ChosenModesStandAndAutomaticFollowsTheTerminal) {
  EXPECT_EQ(ResolveOutputMode(OutputMode::Text, -1), OutputMode::Text);
  EXPECT_EQ(ResolveOutputMode(OutputMode::Json, -1), OutputMode::Json);
  // Not a terminal (a closed descriptor, a pipe in ctest): JSON lines.
  EXPECT_EQ(ResolveOutputMode(OutputMode::Automatic, -1), OutputMode::Json);
}

}  // namespace
}  // namespace chromalyst::options
