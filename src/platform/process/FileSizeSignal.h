#pragma once

namespace chromalyst::process {

// A write past the file size limit (ulimit -f) would end the program with
// SIGXFSZ; ignored, the write fails with EFBIG like any other, and the
// program says which file and why. Every program calls this first.
void IgnoreFileSizeSignal();

}  // namespace chromalyst::process
