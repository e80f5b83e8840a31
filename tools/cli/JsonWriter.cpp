/*
 * Turns floats, doubles, strings and fixed-point numbers into JSON text, and builds one object by
 * appending "key": value pairs to a growing string. Each Add method first calls Key, which writes
 * the separating comma and the escaped key, then appends the value text from one of the free
 * writers. Text closes the brace on a copy, so it can be called more than once and the object can
 * still grow afterwards. Keys are not checked for duplicates: adding the same key twice writes it
 * twice.
 */
#include "cli/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace chromalyst::cli {

namespace {

template <typename T>
std::string ShortestRoundTrip(T value, int digits) {
  // NaN and the infinities have no JSON number form, so they become null and never reach to_chars.
  if (!std::isfinite(value)) return "null";
  char buffer[48];
  // A fixed precision in general format drops trailing zeros as %g does: 0.5 as a double writes
  // 0.5, but 0.1 writes 0.10000000000000001.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  // to_chars writes no terminator; result.ptr marks the end of the digits.
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string JsonFloat(float value) {
  return ShortestRoundTrip(value, 9);
}

std::string JsonDouble(double value) {
  return ShortestRoundTrip(value, 17);
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string JsonFixedPoint(std::int64_t tenThousandths) {
  // Magnitude in unsigned arithmetic: the most negative value has no positive twin.
  const bool negative = tenThousandths < 0;
  // Negating in unsigned arithmetic wraps modulo 2^64, which gives the right magnitude even for
  // the smallest int64.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                           : static_cast<std::uint64_t>(tenThousandths);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  std::string fraction = std::to_string(magnitude % 10000);
  // The remainder is padded to four digits, then its trailing zeros are cut: 12005 gives 1 and
  // "0005", written 1.0005; 36061000 gives 3606 and "1000", written 3606.1; 20000 writes 2 with no
  // point.
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

namespace {

template <class T>
std::string JsonArray(std::span<const T> values, std::string (*write)(T)) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i != 0) text += ", ";
    // The function pointer fixes T, so the writer must take the element type itself.
    text += write(values[i]);
  }
  return text + "]";
}

}  // namespace

void JsonObject::Key(std::string_view key) {
  // body_ starts as "{", so a size above one means a pair is already there and a comma must come
  // first.
  if (body_.size() > 1) body_ += ", ";
  body_ += JsonString(key);
  body_ += ": ";
}

JsonObject& JsonObject::AddBool(std::string_view key, bool value) {
  Key(key);
  body_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::AddInt(std::string_view key, std::int64_t value) {
  Key(key);
  body_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::AddUnsigned(std::string_view key, std::uint64_t value) {
  Key(key);
  body_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::AddFloat(std::string_view key, float value) {
  Key(key);
  body_ += JsonFloat(value);
  return *this;
}

JsonObject& JsonObject::AddDouble(std::string_view key, double value) {
  Key(key);
  body_ += JsonDouble(value);
  return *this;
}

JsonObject& JsonObject::AddString(std::string_view key, std::string_view value) {
  Key(key);
  body_ += JsonString(value);
  return *this;
}

JsonObject& JsonObject::AddFloatArray(std::string_view key, std::span<const float> values) {
  Key(key);
  body_ += JsonArray(values, JsonFloat);
  return *this;
}

JsonObject& JsonObject::AddDoubleArray(std::string_view key, std::span<const double> values) {
  Key(key);
  body_ += JsonArray(values, JsonDouble);
  return *this;
}

JsonObject& JsonObject::AddStringArray(std::string_view key, std::span<const std::string> values) {
  Key(key);
  // JsonString takes a string_view, not a std::string, so it cannot serve as JsonArray's writer;
  // the same join is written out here.
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i)
    text += (i != 0 ? ", " : "") + JsonString(values[i]);
  body_ += text + "]";
  return *this;
}

JsonObject& JsonObject::AddFixedPoint(std::string_view key, std::int64_t tenThousandths) {
  Key(key);
  body_ += JsonFixedPoint(tenThousandths);
  return *this;
}

JsonObject& JsonObject::AddNull(std::string_view key) {
  Key(key);
  body_ += "null";
  return *this;
}

JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view json) {
  Key(key);
  // The text is appended unchecked; if it is not valid JSON, the whole object is not either.
  body_ += json;
  return *this;
}

JsonObject& JsonObject::AddObject(std::string_view key, const JsonObject& value) {
  Key(key);
  // The nested object's text is appended as it is now; later additions to value do not reach this
  // object.
  body_ += value.Text();
  return *this;
}

}  // namespace chromalyst::cli
