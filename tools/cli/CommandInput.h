#pragma once

#include <functional>
#include <optional>
#include <string>

namespace chromalyst::cli {

class StreamDecoder;

// A positional-argument handler that takes the one input of a command
// (FILE or "-"); a second one is bad usage.
std::function<void(const std::string&)> OneInput(std::string& target);

// How a command names its input in messages: the path, or "standard input"
// for "-".
std::string InputName(const std::string& path);

// Feeds FILE, or standard input for "-", to `decoder` block by block as it is
// read, and cuts short the body the input ends in: memory stays the same
// whatever the input's size (/dev/zero reads for ever in a few MB). Returns
// the complaint when the input cannot be opened or read.
std::optional<std::string> DecodeInput(const std::string& path, StreamDecoder& decoder);

// Says on standard error that the input held no usable frame ("no frame with
// a good checksum in FILE", or `what` instead of "frame with a good
// checksum"), and returns the exit status of unusable input, 2.
int NoGoodFrame(const char* program, const std::string& path,
                const std::string& what = "frame with a good checksum");

}  // namespace chromalyst::cli
