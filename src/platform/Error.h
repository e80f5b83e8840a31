#pragma once

#include <stdexcept>
#include <string>

namespace chromalyst {

// The one error type of the project. Its text is what the user sees in the
// general error report, so it is written for the user.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& userText) : std::runtime_error(userText) {}
};

}  // namespace chromalyst
