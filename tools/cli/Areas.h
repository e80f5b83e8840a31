#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagrams/ToleranceCatalogue.h"

namespace chromalyst::cli {

// Rows 1..65 of the program's spectral-locus table as x, y.
std::vector<diagrams::XyPoint> LocusOverlayRows();

// One judgement as a JSON line: {"standard", "x", "y", "area", "inside"}.
std::string AreaJudgementJson(const diagrams::ToleranceStandard& standard, diagrams::XyPoint point);

// The catalogue as JSON, one line per standard: its name, chart, caption and
// each area with its outline vertices (open areas closed along the locus).
std::vector<std::string> CatalogueJsonLines();

// What `areas` was asked to do.
struct AreasRequest {
  bool list = false;
  std::string standard;
  std::optional<double> x;
  std::optional<double> y;
  std::string input;  // FILE, "-" for standard input; empty with --x/--y
};

// Checks a request; returns the complaint when it cannot be run.
std::optional<std::string> CheckAreasRequest(const AreasRequest& request);

}  // namespace chromalyst::cli
