#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace chromalyst::cli {

// One JSON object built field by field, written on one line. Numbers are
// written without regard to the locale; floats with 9 significant digits and
// doubles with 17, so each reads back to the same binary value. A value that
// is not finite has no JSON form and is written as null.
class JsonObject {
 public:
  JsonObject& AddBool(std::string_view key, bool value);
  JsonObject& AddInt(std::string_view key, std::int64_t value);
  JsonObject& AddUnsigned(std::string_view key, std::uint64_t value);
  JsonObject& AddFloat(std::string_view key, float value);
  JsonObject& AddDouble(std::string_view key, double value);
  JsonObject& AddString(std::string_view key, std::string_view value);
  JsonObject& AddFloatArray(std::string_view key, std::span<const float> values);
  JsonObject& AddDoubleArray(std::string_view key, std::span<const double> values);
  JsonObject& AddStringArray(std::string_view key, std::span<const std::string> values);
  // A fixed-point number (value × 10000) written exactly, without trailing
  // zeros: 36061000 as 3606.1.
  JsonObject& AddFixedPoint(std::string_view key, std::int64_t tenThousandths);
  JsonObject& AddNull(std::string_view key);
  // A value already written as JSON (a number in a form of the caller's).
  JsonObject& AddRaw(std::string_view key, std::string_view json);
  JsonObject& AddObject(std::string_view key, const JsonObject& value);

  // The object text, "{...}" without a line end.
  std::string Text() const { return body_ + "}"; }

 private:
  void Key(std::string_view key);
  std::string body_ = "{";
};

std::string JsonFloat(float value);
std::string JsonDouble(double value);
std::string JsonString(std::string_view text);
std::string JsonFixedPoint(std::int64_t tenThousandths);

}  // namespace chromalyst::cli
