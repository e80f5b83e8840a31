#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace chromalyst {

// The boundary of every event handler the program connects itself (a button,
// a timer, a task posted by the serial port): an error must not escape into
// the toolkit's event delivery, which cannot unwind through its own frames.
// The error goes to the general error reporter, which the application sets
// to its general error report; without one it is written to standard error.
using ErrorReporter = std::function<void(const std::string& what)>;

inline ErrorReporter& GeneralErrorReporter() {
  static ErrorReporter reporter;
  return reporter;
}

// Runs `handler`; returns false when an error escaped it and was reported.
inline bool RunGuarded(const std::function<void()>& handler) {
  std::string what;
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "Unknown error";
  }
  try {
    if (GeneralErrorReporter()) {
      GeneralErrorReporter()(what);
      return false;
    }
  } catch (...) {
    // The report itself failed: standard error is what is left.
  }
  std::fprintf(stderr, "error: %s\n", what.c_str());
  return false;
}

// `handler` wrapped in RunGuarded, for connecting to a signal without
// arguments.
template <class F>
auto Guarded(F handler) {
  return [handler = std::move(handler)] { RunGuarded(handler); };
}

}  // namespace chromalyst
