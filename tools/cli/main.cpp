// chromalyst-cli: the program's decoding and link from the terminal.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "platform/process/FileSizeSignal.h"

namespace {

// The log and history commands are listed only in builds with CHROMALYST_CLI_STORE, and plot only
// with CHROMALYST_CLI_PLOT, matching what main dispatches.
void PrintUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli COMMAND [OPTIONS]\n"
      "\n"
      "commands:\n"
      "  decode [FILE|-]   decode instrument frames from a file or standard input\n"
      "  monitor           find the instrument on the serial ports and print its frames\n"
      "  cri               colour rendering, PPFD and irradiance of a spectrum or a frame\n"
      "  quality           light quality of a spectrum: CRI, TM-30, CIE 2017, alpha-opic\n"
      "  report [FILE|-]   write the measurement report of the last good frame\n"
      "  areas             which tolerance area of a standard holds a chromaticity\n"
      "  compare           how far a light is from a reference, within a tolerance or not\n"
#ifdef CHROMALYST_CLI_STORE
      "  log               store every good frame in the measurement library\n"
      "  history           list, show, sum up, plot, export, delete or import measurements\n"
#endif
#ifdef CHROMALYST_CLI_PLOT
      "  plot              draw a chromaticity diagram to a PNG or SVG file\n"
#endif
      "\n"
      "Run 'chromalyst-cli COMMAND --help' for the options of a command.\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  // Called first, before any command can write output.
  chromalyst::process::IgnoreFileSizeSignal();
  // With no command, the usage goes to standard error with status 2, the same as other bad usage.
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string command = argv[1];
  // Each command gets only the words after its name and parses them itself.
  std::vector<std::string> args(argv + 2, argv + argc);
  // Explicit help requests print to standard output and succeed, unlike the usage shown on errors.
  if (command == "--help" || command == "-h" || command == "help") {
    PrintUsage(stdout);
    return 0;
  }
  // Each command's return value becomes the process exit status unchanged.
  if (command == "decode") return chromalyst::cli::RunDecode(args);
  if (command == "monitor") return chromalyst::cli::RunMonitor(args);
  if (command == "cri") return chromalyst::cli::RunCri(args);
  if (command == "quality") return chromalyst::cli::RunQuality(args);
  if (command == "report") return chromalyst::cli::RunReport(args);
  if (command == "areas") return chromalyst::cli::RunAreas(args);
  if (command == "compare") return chromalyst::cli::RunCompare(args);
#ifdef CHROMALYST_CLI_STORE
  if (command == "log") return chromalyst::cli::RunLog(args);
  if (command == "history") return chromalyst::cli::RunHistory(args);
#endif
#ifdef CHROMALYST_CLI_PLOT
  if (command == "plot") return chromalyst::cli::RunPlot(args);
#endif
  // An unknown command prints the usage to standard error and exits with 2, the bad-usage status.
  std::fprintf(stderr, "chromalyst-cli: unknown command '%s'\n", command.c_str());
  PrintUsage(stderr);
  return 2;
}
