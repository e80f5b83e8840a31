#pragma once

#include <string>
#include <string_view>

#include "link/DeviceLinkListener.h"
#include "platform/language/Texts.h"

namespace chromalyst {

// The status line's text: its key in the language table, and the text for
// the window's language value ("eng" gives English, any other value Russian).
language::Text LinkStatusTextKey(LinkStatus status);
std::string_view LinkStatusText(LinkStatus status, std::string_view language);

// The hint of ImgCOM for a known port: "СОМ 3", with the Cyrillic С, О, М.
std::string PortHintText(int port);

// Names used in machine-readable output: "blue", "green", "all", ...
std::string_view StatusColourName(StatusColour colour);
std::string_view IndicatorName(Indicator indicator);

}  // namespace chromalyst
