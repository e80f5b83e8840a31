#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace chromalyst::options {

// Bad usage of a program. The program prints "<name>: <text>" and its usage
// and ends with UsageExitStatus.
class UsageError : public Error {
 public:
  using Error::Error;
};

inline constexpr int UsageExitStatus = 2;

// Prints "<program>: <text>" and "Try '<program> --help'." to `out` and
// returns UsageExitStatus.
int ReportUsageError(std::FILE* out, const std::string& program, const std::string& text);

// The one way our programs read their options, so they agree on the rules:
// "--name value" and "--name=value" mean the same; a flag given a value, an
// option without its value and an unknown option are bad usage; "--" ends
// the options. Every complaint is a UsageError with one of these texts:
//   unknown option '--x'
//   option --x needs a value
//   option --x takes no value
//   unexpected argument 'x'
class OptionParser {
 public:
  using ValueHandler = std::function<void(const std::string& value)>;

  // "--name" without a value.
  OptionParser& Flag(const std::string& name, std::function<void()> onSeen);
  OptionParser& Flag(const std::string& name, bool& target);
  // "--name VALUE" or "--name=VALUE"; the handler may throw UsageError about
  // the value.
  OptionParser& Value(const std::string& name, ValueHandler onValue);
  OptionParser& Value(const std::string& name, std::string& target);
  // Another spelling of an option declared before ("-h" for "--help").
  OptionParser& Alias(const std::string& alias, const std::string& name);
  // Arguments that are not options ("-" is one); without a handler they are
  // bad usage.
  OptionParser& Positional(ValueHandler onArgument);

  // Runs the handlers in the order of the arguments.
  void Parse(const std::vector<std::string>& args) const;

 private:
  struct Option {
    std::string name;
    bool takesValue = false;
    std::function<void()> onFlag;
    ValueHandler onValue;
  };
  const Option* Find(const std::string& name) const;

  std::vector<Option> options_;
  std::vector<std::pair<std::string, std::string>> aliases_;
  ValueHandler positional_;
};

// Runs `read` on an option's value; an Error it throws (a value the reader
// refuses) is bad usage.
template <class Reader>
auto ReadValue(Reader&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const UsageError&) {
    throw;
  } catch (const Error& e) {
    throw UsageError(e.what());
  }
}

// Values of options, each with the same complaint form:
//   option --x needs a whole number from A to B, not 'T'
//   option --x needs a number from A to B, not 'T'
std::int64_t ParseWholeValue(const std::string& option, const std::string& text,
                             std::int64_t minimum, std::int64_t maximum);
std::uint64_t ParseCountValue(const std::string& option, const std::string& text,
                              std::uint64_t minimum, std::uint64_t maximum);
double ParseNumberValue(const std::string& option, const std::string& text, double minimum,
                        double maximum);

}  // namespace chromalyst::options
