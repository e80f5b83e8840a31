/*
 * Renders a stored measurement in two forms: a JSON object built with JsonObject, and a
 * fixed-width table row. NumberText picks the shortest exact form for each number, and Column pads
 * or cuts UTF-8 text by characters rather than bytes. The header and the row use the same widths,
 * so the columns line up.
 */
#include "cli/MeasurementOutput.h"

#include <cmath>
#include <cstdio>

#include "store/TimeText.h"

namespace chromalyst::cli {
namespace {

using store::Quantity;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  // Each byte gives two lowercase digits, high nibble first: 0xA5 becomes "a5".
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

std::string Optional(const std::optional<double>& value, const char* format) {
  // A missing value shows as "-"; the format must take exactly one double.
  if (!value) return "-";
  char text[48];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

}  // namespace

std::string NumberText(double value) {
  const auto single = static_cast<float>(value);
  // A double that equals its float conversion is written at float precision, so 0.3125 stays
  // 0.3125; others, and non-finite values (null), go through JsonDouble.
  if (std::isfinite(value) && static_cast<double>(single) == value) return JsonFloat(single);
  return JsonDouble(value);
}

JsonObject MeasurementJsonObject(const store::Measurement& m, bool full) {
  JsonObject o;
  o.AddInt("id", m.id)
      .AddString("taken_at", store::FormatIsoUtc(m.takenAtMs))
      .AddString("sample", m.sample)
      .AddString("note", m.note)
      .AddString("operator", m.operatorName)
      .AddString("instrument", m.instrument)
      .AddString("port", m.port)
      .AddString("file", m.sourceFile);
  // Without a head value, kind is null rather than absent.
  if (m.head) {
    o.AddInt("kind", *m.head);
  } else {
    o.AddNull("kind");
  }
  o.AddString("unit", m.unit);
  for (const Quantity q : store::AllQuantities()) {
    const std::optional<double>& value = m[q];
    if (value) {
      // NumberText already returns JSON text, so it goes in raw.
      o.AddRaw(store::QuantityKey(q), NumberText(*value));
    } else {
      o.AddNull(store::QuantityKey(q));
    }
  }
  if (full) {
    o.AddFloatArray("wavelengths", m.wavelengths).AddFloatArray("values", m.spectrum);
    if (m.frame.empty()) {
      // An empty frame is written as null, not as an empty string.
      o.AddNull("frame");
    } else {
      o.AddString("frame", Hex(m.frame));
    }
  }
  return o;
}

std::string MeasurementJson(const store::Measurement& m, bool full) {
  return MeasurementJsonObject(m, full).Text();
}

std::string Column(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size() && shown < width;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: below 0x80 one byte, 0xE0 and up three, 0xF0 and up
    // four, otherwise two; so "é" counts as one column.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    out.append(text, i, length);
    i += length;
    ++shown;
  }
  // shown never exceeds width, so this cannot underflow: "ab" at width 5 becomes "ab   ".
  out.append(width - shown, ' ');
  return out;
}

std::string MeasurementTableHeader() {
  char line[200];
  // The sample heading goes through Column as the rows do, so both pad alike.
  std::snprintf(line, sizeof line, "%7s  %-19s  %s  %18s  %7s %7s %7s %8s %6s %5s", "id", "taken",
                Column("sample", 20).c_str(), "value", "x", "y", "CCT", "Duv", "Ra", "R9");
  return line;
}

std::string MeasurementTableRow(const store::Measurement& m) {
  // The value is followed by its unit after a space; a missing value is "-" with no unit.
  const std::string value =
      m[Quantity::Value] ? NumberText(*m[Quantity::Value]) + " " + m.unit : std::string("-");
  char line[300];
  std::snprintf(
      line, sizeof line, "%7lld  %-19s  %s  %18s  %7s %7s %7s %8s %6s %5s",
      static_cast<long long>(m.id), store::FormatLocal(m.takenAtMs).c_str(),
      Column(m.sample, 20).c_str(), value.c_str(), Optional(m[Quantity::ChromaX], "%.4f").c_str(),
      Optional(m[Quantity::ChromaY], "%.4f").c_str(), Optional(m[Quantity::Cct], "%.0f").c_str(),
      Optional(m[Quantity::Duv], "%.5f").c_str(), Optional(m[Quantity::Ra], "%.1f").c_str(),
      Optional(m[Quantity::R9], "%.1f").c_str());
  return line;
}

}  // namespace chromalyst::cli
