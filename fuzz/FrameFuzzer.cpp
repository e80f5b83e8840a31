// The serial byte stream: the frame scanner and the body decoder, as
// `chromalyst-cli decode` and the program run them. The input is split into
// reads; a read whose length byte has its top bit set is followed by a
// time-out, which cuts the open body short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "cli/DecodeStream.h"
#include "link/FrameCodec.h"

using namespace chromalyst;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cli::StreamDecoder decoder([](const cli::DecodedFrame& frame) {
    if (frame.bodyBytes > FrameBodySize) std::abort();
    if (frame.complete && frame.bodyBytes != FrameBodySize) std::abort();
    // The verdict is the checksum rule, whatever the bytes.
    if (frame.checksumOk != (BodyChecksum(frame.body) == frame.body[ChecksumOffset])) std::abort();
    if (frame.record.TristimulusX !=
        DecodeUInt32(frame.body[1], frame.body[2], frame.body[3], frame.body[4]))
      std::abort();
    (void)cli::FrameJson(frame);
    (void)cli::FrameTextRow(frame, 1);
  });
  std::span<const std::uint8_t> rest(data, size);
  while (!rest.empty()) {
    const std::uint8_t control = rest.front();
    rest = rest.subspan(1);
    const std::size_t n = std::min<std::size_t>(rest.size(), (control & 0x7Fu) * 8u + 1u);
    decoder.Feed(rest.first(n));
    rest = rest.subspan(n);
    if (control & 0x80u) decoder.CutShort();
  }
  decoder.CutShort();
  return 0;
}
