#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace chromalyst::cli {

// A positional-argument handler that takes the one input of a command
// (FILE or "-"); a second one is bad usage.
std::function<void(const std::string&)> OneInput(std::string& target);

// Reads FILE, or standard input for "-", to its end. Returns the complaint
// when it cannot be opened or read.
std::optional<std::string> ReadWholeInput(const std::string& path,
                                          std::vector<std::uint8_t>& bytes);

}  // namespace chromalyst::cli
