/*
 * Turns a program's argument list into calls of handlers registered beforehand: Flag, Value, Alias
 * and Positional fill the option table, and Parse walks the arguments once, looking each option up
 * through the aliases and running its handler in argument order. Errors surface as UsageError,
 * which ReportUsageError prints and turns into the usage exit status. The Parse*Value helpers
 * check an option's text against a range and complain in one shared form.
 */
#include "platform/options/OptionParser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace chromalyst::options {

namespace {

// Succeeds only when from_chars consumes the whole text and the number fits T: "42" passes, while
// "", "42x", " 42" and "+42" fail, and "-1" fails for an unsigned T.
template <typename T>
bool ReadWhole(const std::string& text, T& result) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, result);
  return !text.empty() && ec == std::errc() && end == last;
}

// Prints a range bound with the stream's default six significant digits, so 0.5 gives "0.5" and
// 1000000 gives "1e+06".
std::string Shortest(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

int ReportUsageError(std::FILE* out, const std::string& program, const std::string& text) {
  std::fprintf(out, "%s: %s\nTry '%s --help'.\n", program.c_str(), text.c_str(), program.c_str());
  return UsageExitStatus;
}

OptionParser& OptionParser::Flag(const std::string& name, std::function<void()> onSeen) {
  options_.push_back({name, false, std::move(onSeen), {}});
  return *this;
}

OptionParser& OptionParser::Flag(const std::string& name, bool& target) {
  return Flag(name, [&target] { target = true; });
}

OptionParser& OptionParser::Value(const std::string& name, ValueHandler onValue) {
  options_.push_back({name, true, {}, std::move(onValue)});
  return *this;
}

OptionParser& OptionParser::Value(const std::string& name, std::string& target) {
  return Value(name, [&target](const std::string& value) { target = value; });
}

OptionParser& OptionParser::Alias(const std::string& alias, const std::string& name) {
  aliases_.emplace_back(alias, name);
  return *this;
}

OptionParser& OptionParser::Positional(ValueHandler onArgument) {
  positional_ = std::move(onArgument);
  return *this;
}

// Maps an alias to its option name, with the last matching alias winning, then returns the first
// option of that name; a name with no alias is looked up as given, and nullptr means unknown.
const OptionParser::Option* OptionParser::Find(const std::string& name) const {
  std::string wanted = name;
  for (const auto& [alias, target] : aliases_) {
    if (alias == name) wanted = target;
  }
  for (const Option& option : options_) {
    if (option.name == wanted) return &option;
  }
  return nullptr;
}

void OptionParser::Parse(const std::vector<std::string>& args) const {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and anything after "--" count as positional arguments.
    const bool looksLikeOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!looksLikeOption) {
      if (!positional_) throw UsageError("unexpected argument '" + arg + "'");
      positional_(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    const std::string::size_type equals = arg.find('=');
    // Only a "--" spelling splits at '=': "--size=3" gives the name "--size" and the value "3",
    // while "-s=3" is looked up whole.
    const bool inlineValue = arg.starts_with("--") && equals != std::string::npos;
    if (inlineValue) name.resize(equals);
    const Option* option = Find(name);
    if (option == nullptr) throw UsageError("unknown option '" + name + "'");
    if (!option->takesValue) {
      if (inlineValue) throw UsageError("option " + option->name + " takes no value");
      option->onFlag();
      continue;
    }
    if (inlineValue) {
      option->onValue(arg.substr(equals + 1));
    } else {
      // A value option given as the last argument has nothing to consume; otherwise the next
      // argument is taken as the value even when it starts with '-', and i skips past it.
      if (i + 1 >= args.size()) throw UsageError("option " + option->name + " needs a value");
      option->onValue(args[++i]);
    }
  }
}

namespace {

template <typename T>
T ParseWhole(const std::string& option, const std::string& text, T minimum, T maximum) {
  T result = 0;
  if (!ReadWhole(text, result) || result < minimum || result > maximum) {
    throw UsageError("option " + option + " needs a whole number from " + std::to_string(minimum) +
                     " to " + std::to_string(maximum) + ", not '" + text + "'");
  }
  return result;
}

}  // namespace

std::int64_t ParseWholeValue(const std::string& option, const std::string& text,
                             std::int64_t minimum, std::int64_t maximum) {
  return ParseWhole(option, text, minimum, maximum);
}

std::uint64_t ParseCountValue(const std::string& option, const std::string& text,
                              std::uint64_t minimum, std::uint64_t maximum) {
  return ParseWhole(option, text, minimum, maximum);
}

double ParseNumberValue(const std::string& option, const std::string& text, double minimum,
                        double maximum) {
  char* end = nullptr;
  const double result = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(result) ||
      result < minimum || result > maximum) {
    throw UsageError("option " + option + " needs a number from " + Shortest(minimum) + " to " +
                     Shortest(maximum) + ", not '" + text + "'");
  }
  return result;
}

}  // namespace chromalyst::options
