// The measurement report on random frames and random window texts: the texts
// are what the user may have typed or what a stored language left behind, so
// the report must either be written or refuse with the conversion error the
// user sees; nothing else may escape and the bytes keep their line shape.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "export/MeasurementReport.h"
#include "link/FrameCodec.h"
#include "platform/Error.h"

using namespace chromalyst;

namespace {

// Takes the next text from the input: a length byte, then that many bytes.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text() {
    const std::size_t n = std::min<std::size_t>(Byte() % 12, size_ - at_);
    std::string text(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    // A window text is one line of printable characters.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return text;
  }
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(data_ + at_), size_ - at_};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A few texts are usually the window's own; random ones now and then.
std::string Pick(Reader& in, std::initializer_list<const char*> usual) {
  const std::uint8_t choice = in.Byte();
  if (choice < 200) return *(usual.begin() + choice % usual.size());
  return in.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool diagramMode = (data[0] & 1) != 0;
  Reader in(data + 1, size - 1);
  exporting::ReportInput input;
  input.texts.lblLand = Pick(in, {"eng", "rus"});
  input.texts.Labk = Pick(in, {"0", "1"}) == "1";
  input.texts.lblVisual = Pick(in, {"1", "0"});
  input.texts.LbTcc = Pick(in, {"0", "5020", "6504", "-1"});
  input.texts.LbTcc1 = Pick(in, {"0", "5000", "6500"});
  input.texts.EdtCRI = Pick(in, {"0", "85", "-12"});
  input.texts.EdtRall = Pick(in, {"0", "80"});
  for (std::string& r : input.texts.RLb) r = Pick(in, {"0", "77", "-85"});
  input.texts.captions.lblcd_m = Pick(in, {"cd/m", "ккд/м", "lx"});
  input.convertedPhotometricValue = static_cast<float>(in.Byte()) * 1.5f;
  input.format.decimalSeparator = in.Byte() % 2 ? ',' : '.';
  input.now = {2026, 1 + in.Byte() % 12, 1 + in.Byte() % 28, in.Byte() % 24, in.Byte() % 60, 0};
  input.timeText = "12:00:00";

  // The rest is a frame body; its checksum is made right so it decodes.
  FrameBody body{};
  const std::string_view rest = in.Rest();
  std::copy_n(rest.begin(), std::min(rest.size(), body.size()), body.begin());
  body[ChecksumOffset] = BodyChecksum(body);
  if (!DecodeFrameBody(body, diagramMode, input.measurement)) std::abort();

  try {
    const exporting::MeasurementReport report = exporting::WriteMeasurementReport(input);
    if (report.bytes.empty() || report.bytes.find('\0') != std::string::npos) std::abort();
    // Every line ends in CR LF; a lone LF would break the line count.
    for (std::size_t at = report.bytes.find('\n'); at != std::string::npos;
         at = report.bytes.find('\n', at + 1)) {
      if (at == 0 || report.bytes[at - 1] != '\r') std::abort();
    }
  } catch (const Error&) {
    // A text that holds no whole number: the user sees this error.
  }
  return 0;
}
