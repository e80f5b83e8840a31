#pragma once

#include <string>
#include <string_view>

#include "link/DeviceLinkListener.h"

namespace chromalyst {

// The status line's text in the window language: "eng" gives English, any
// other value Russian (UTF-8).
std::string_view LinkStatusText(LinkStatus status, std::string_view language);

// The hint of ImgCOM for a known port: "СОМ 3", with the Cyrillic С, О, М.
std::string PortHintText(int port);

// Names used in machine-readable output: "blue", "green", "all", ...
std::string_view StatusColourName(StatusColour colour);
std::string_view IndicatorName(Indicator indicator);

}  // namespace chromalyst
