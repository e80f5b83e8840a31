#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Error.h"
#include "spectra/SpectrumFile.h"

namespace chromalyst::spectra::testing {

// The message a text is refused with; "accepted" when it is read.
inline std::string Refusal(const std::string& text, const std::string& origin = "t") {
  try {
    ParseSpectrumText(text, origin);
  } catch (const Error& e) {
    return e.what();
  }
  return "accepted";
}

struct RefusalCase {
  std::string text;
  std::string message;  // the whole message, or a part of it when `part`
  bool part = false;
};

inline void ExpectRefusals(const std::vector<RefusalCase>& cases) {
  for (const RefusalCase& c : cases) {
    const std::string got = Refusal(c.text);
    if (c.part) {
      EXPECT_NE(got.find(c.message), std::string::npos) << c.text << "\n -> " << got;
    } else {
      EXPECT_EQ(got, c.message) << c.text;
    }
  }
}

}  // namespace chromalyst::spectra::testing
