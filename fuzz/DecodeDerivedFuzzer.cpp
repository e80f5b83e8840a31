// `decode --derived` on random frames: every body the input holds gets a
// correct checksum, so each one runs the window's per-frame work (RGB in the
// chosen model, dominant wavelength and purity), frame after frame with the
// state one frame leaves for the next.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/DecodeDerived.h"
#include "cli/DecodeStream.h"
#include "link/FrameCodec.h"

using namespace chromalyst;

namespace {

struct Choice {
  const char* model;
  const char* white;
};
constexpr Choice kChoices[] = {{"CIE 1931 RGB", "E"},
                               {"sRGB", "D65"},
                               {"sRGB", "D50"},
                               {"Adobe RGB(1998)", "D65"},
                               {"Adobe RGB(1998)", "D50"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Choice& choice = kChoices[data[0] % std::size(kChoices)];
  std::string white = choice.white;
  if (cli::CheckRgbChoice(choice.model, white)) std::abort();  // the table lost a row
  cli::FrameDeriver deriver(choice.model, white);
  cli::StreamDecoder decoder([&](const cli::DecodedFrame& frame) {
    const auto derived = deriver.Derive(frame);
    if (!derived) std::abort();  // every body here is good
    (void)cli::DerivedFrameJson(frame, derived);
  });
  ++data;
  --size;
  for (std::size_t at = 0; at < size; at += FrameBodySize - 1) {
    FrameBody body{};
    const std::size_t n = std::min(size - at, FrameBodySize - 1);
    std::copy(data + at, data + at + n, body.begin());
    body[ChecksumOffset] = BodyChecksum(body);
    decoder.Feed(FrameMarker);
    decoder.Feed(body);
  }
  return 0;
}
