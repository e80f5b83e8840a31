#pragma once

#include <cstdint>
#include <string>

#include "colorimetry/Colorimetry.h"
#include "spectra/SpectrumFile.h"
#include "store/Derivation.h"
#include "store/Measurement.h"

namespace chromalyst::store {

// A stored measurement's spectrum in wavelength order (of points at one
// wavelength the last counts), fit for the colorimetry.
colorimetry::Spectrum SpectrumOf(const Measurement& m);

// A measurement as an IES TM-27-14 document: Description the sample,
// DocumentCreator the program and version, UniqueIdentifier the library id,
// MeasurementEquipment the instrument and head, Comments the note,
// ReportDate the moment it was taken, DocumentCreationDate `nowMs`; the
// spectrum relative, as the library keeps it.
spectra::SpectralDocument Tm27Of(const Measurement& m, std::int64_t nowMs);
// "<id>-<sample>.spdx", the sample cut down to letters, digits, '.', '-'
// and '_' (others become '_').
std::string Tm27FileName(const Measurement& m);

// A spectrum file as a measurement to store: the sample its title (or the
// file name), the note its comments, the time its report date when it has
// one (else `nowMs`), the instrument its equipment. An absolute spectrum
// (irradiance, radiance, flux) gives the photometric value (lx, cd/m2, lm);
// the library keeps every spectrum relative, peak 1.
Measurement MeasurementOfFile(const spectra::LoadedSpectrum& loaded, const std::string& path,
                              Deriver& deriver, std::int64_t nowMs);

}  // namespace chromalyst::store
