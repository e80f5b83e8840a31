#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "store/Measurement.h"

namespace chromalyst::store {

// The measurements to write: called once with a function that takes each of
// them in turn (Store::ForEach, or a list of loaded ones).
using MeasurementSource =
    std::function<void(const std::function<void(const Measurement& m)>& take)>;

enum class TableFormat { Csv, Xlsx };

// The measurements as one table file (TableExport's rows): CSV written as it
// is made, or an .xlsx workbook; atomically. Returns how many there were;
// with none nothing is written. Throws chromalyst::Error (a FileError for the
// file) when it cannot be written.
std::int64_t WriteTableFile(const std::string& path, TableFormat format,
                            const MeasurementSource& source);

// One IES TM-27-14 file a measurement, named by Tm27FileName, into the
// existing `folder`. Returns how many were written.
std::int64_t WriteTm27Files(const std::string& folder, const MeasurementSource& source);

}  // namespace chromalyst::store
