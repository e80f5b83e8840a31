#pragma once

#include <string>
#include <string_view>

#include "spectra/SpectrumFile.h"

namespace chromalyst::spectra {

// Spectra as lines of text: the plain two-column CSV, or a handheld
// spectrometer's export (a block of "key,value" or "key<TAB>value" header
// lines, then rows such as "Spectral Data 380[nm],0.0123" or "380nm<TAB>0.0123",
// maybe further blocks after). `text` has no byte order mark.
LoadedSpectrum ParseDelimitedSpectrum(std::string_view text, const std::string& origin);

}  // namespace chromalyst::spectra
