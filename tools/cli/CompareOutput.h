#pragma once

// What `compare` and `history compare` print, and how they judge.

#include <cstdint>
#include <optional>
#include <string>

#include "compare/Tolerance.h"

namespace chromalyst::cli {

// What names one test.
struct TestName {
  std::string name;                // the input, or a stored measurement's sample
  std::uint64_t frame = 0;         // the good frame's number in a stream; 0 otherwise
  std::optional<std::int64_t> id;  // a stored measurement's id
};

// One compared measurement as printed.
struct ComparedLine {
  std::string reference;  // as the user named it
  TestName test;
  const compare::Light* light = nullptr;
  const compare::Differences* differences = nullptr;
  const compare::Verdict* verdict = nullptr;
  const compare::Tolerance* tolerance = nullptr;
};

// The JSON object: reference, test, [frame], [id], x, y, u, v, cct, duv, dx,
// dy, duv_prime, dcct, dcct_percent, dduv, photometric_ratio, ssi,
// ssi_unrounded, max_ratio_deviation, max_ratio_deviation_nm, [standard,
// area], inside; null where a value does not exist.
std::string ComparedJson(const ComparedLine& line);

// The readable table: a header and one row a measurement.
std::string ComparedTextHeader();
std::string ComparedTextRow(const ComparedLine& line);

// Compares each test with the reference as it comes, prints its line at once
// and counts the verdicts.
class ComparisonPrinter {
 public:
  ComparisonPrinter(compare::Reference reference, compare::Tolerance tolerance, bool text);

  void Print(const compare::Light& test, const TestName& name);

  std::uint64_t Inside() const { return inside_; }
  std::uint64_t Outside() const { return outside_; }
  std::uint64_t Unjudged() const { return unjudged_; }
  // 0, or 4 when one or more were outside.
  int Status() const;

 private:
  compare::Reference reference_;
  compare::Tolerance tolerance_;
  bool text_;
  std::uint64_t inside_ = 0, outside_ = 0, unjudged_ = 0;
};

}  // namespace chromalyst::cli
