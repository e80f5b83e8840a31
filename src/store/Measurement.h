#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chromalyst::store {

// The quantities a measurement holds, each once: its name in code, its key in
// JSON (the key `decode --json` and `quality` use for the same value) and its
// column in the library. Every list of columns, every statement and every
// export is built from this one table.
#define CHROMALYST_STORE_QUANTITIES(X)                    \
  X(Value, "value", "photometric")                        \
  X(TristimulusX, "X", "tristimulus_x")                   \
  X(TristimulusY, "Y", "tristimulus_y")                   \
  X(TristimulusZ, "Z", "tristimulus_z")                   \
  X(ChromaX, "x", "chroma_x")                             \
  X(ChromaY, "y", "chroma_y")                             \
  X(ChromaU, "u", "chroma_u")                             \
  X(ChromaV, "v", "chroma_v")                             \
  X(Cct, "cct", "cct")                                    \
  X(Duv, "duv", "duv")                                    \
  X(Wavelength, "wavelength", "dominant_nm")              \
  X(WavelengthKind, "wavelength_kind", "wavelength_kind") \
  X(Purity, "purity", "purity")                           \
  X(Ra, "ra", "ra")                                       \
  X(R9, "r9", "r9")                                       \
  X(Rf, "rf", "rf")                                       \
  X(Rg, "rg", "rg")                                       \
  X(MelanopicEdi, "mel_edi", "mel_edi")

enum class Quantity {
#define CHROMALYST_STORE_ENUM(name, key, column) name,
  CHROMALYST_STORE_QUANTITIES(CHROMALYST_STORE_ENUM)
#undef CHROMALYST_STORE_ENUM
};

inline constexpr std::size_t kQuantityCount = 0
#define CHROMALYST_STORE_COUNT(name, key, column) +1
    CHROMALYST_STORE_QUANTITIES(CHROMALYST_STORE_COUNT)
#undef CHROMALYST_STORE_COUNT
    ;

// The JSON key of a quantity ("value", "x", "cct", ...).
std::string_view QuantityKey(Quantity quantity);
// The quantity of a key; none for an unknown one.
std::optional<Quantity> QuantityOfKey(std::string_view key);
// Every quantity, in table order.
const std::array<Quantity, kQuantityCount>& AllQuantities();
// The quantities summed up by default (the library window, history stats),
// in the order shown: photometric value, x, y, u', v', CCT, Duv, Ra.
inline constexpr std::array<Quantity, 8> kSummedQuantities = {
    Quantity::Value,   Quantity::ChromaX, Quantity::ChromaY, Quantity::ChromaU,
    Quantity::ChromaV, Quantity::Cct,     Quantity::Duv,     Quantity::Ra};

// A measurement's random key, made once when it is taken: a resend after a
// lost connection is recognised by it and stored once.
inline constexpr std::size_t kMeasurementKeySize = 16;
using MeasurementKey = std::array<std::uint8_t, kMeasurementKeySize>;
MeasurementKey NewMeasurementKey();

// One measurement of the library. Quantities that are not defined (no CCT,
// no illuminance for the melanopic EDI, a dark frame's wavelength) are empty.
struct Measurement {
  std::int64_t id = 0;  // the library's number; 0 until stored
  MeasurementKey key{};
  std::int64_t takenAtMs = 0;  // UTC, milliseconds since 1970-01-01
  std::string sample;
  std::string note;
  std::string operatorName;         // the login name of whoever took it
  std::string instrument;           // "Orvex-KQ", or the equipment an imported file names
  std::string port;                 // the serial device the frame came through
  std::string sourceFile;           // the file an imported spectrum came from
  std::optional<int> head;          // the frame's kind byte: 0 luminance, 1 illuminance, 57 flux
  std::string unit;                 // of the photometric value: "cd/m2", "lx", "mlm", ...
  std::vector<std::uint8_t> frame;  // "TAAF" and the body, as received; empty for an import
  std::array<std::optional<double>, kQuantityCount> quantities{};
  std::vector<float> wavelengths;  // nm, in the order of the source
  std::vector<float> spectrum;     // relative, one value a wavelength

  std::optional<double>& operator[](Quantity q) { return quantities[static_cast<std::size_t>(q)]; }
  const std::optional<double>& operator[](Quantity q) const {
    return quantities[static_cast<std::size_t>(q)];
  }
};

}  // namespace chromalyst::store
