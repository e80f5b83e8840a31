// Linked into every test program: widget tests run without a display, and
// tests that start the real programs find them in the build tree, also when
// a test binary is run by hand rather than through ctest.
#include <cstdlib>

namespace {

const bool environmentReady = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("CHROMALYST_BUILD_DIR", CHROMALYST_BUILD_DIR_PATH, 0);
  return true;
}();

}  // namespace
