#pragma once

namespace chromalyst::options {

// How a command prints records: a readable table for a person at a terminal,
// JSON lines for a program reading a pipe or a file.
enum class OutputMode { Automatic, Text, Json };

// The mode in effect: Automatic becomes Text when `fd` is a terminal and
// Json otherwise.
OutputMode ResolveOutputMode(OutputMode chosen, int fd);

}  // namespace chromalyst::options
