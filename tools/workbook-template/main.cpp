// chromalyst-workbook-template: writes the empty CRI workbook the program
// ships beside itself and copies into place on first use.
#include <cstdio>
#include <exception>

#include "rendering/CriFormulas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: chromalyst-workbook-template OUTPUT.xlsx\n", stderr);
    return 2;
  }
  try {
    chromalyst::rendering::CreateEmptyCriWorkbook(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chromalyst-workbook-template: %s\n", e.what());
    return 1;
  }
  return 0;
}
