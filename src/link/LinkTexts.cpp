/*
 * Maps link states, status colours and indicators to the texts and names that the window and the
 * machine-readable output use.
 */
#include "link/LinkTexts.h"

namespace chromalyst {

language::Text LinkStatusTextKey(LinkStatus status) {
  switch (status) {
    case LinkStatus::Waiting:
      return language::Text::StatusWaiting;
    case LinkStatus::Receiving:
      return language::Text::StatusReceiving;
    case LinkStatus::Searching:
      // Searching shares the fallback after the switch, so a value outside the enumerators also
      // reads as searching.
      break;
  }
  return language::Text::StatusSearching;
}

std::string_view LinkStatusText(LinkStatus status, std::string_view language) {
  // The key is looked up in the table that ForMostTexts chooses for the language value.
  return language::Tr(LinkStatusTextKey(status), language::ForMostTexts(language));
}

std::string PortHintText(int port) {
  // С, О, М are Cyrillic letters, as the hint has always been written.
  return "\u0421\u041E\u041C " + std::to_string(port);
}

std::string_view StatusColourName(StatusColour colour) {
  switch (colour) {
    case StatusColour::Blue:
      return "blue";
    case StatusColour::Black:
      return "black";
    case StatusColour::Green:
      return "green";
    case StatusColour::Red:
      return "red";
  }
  // An empty name for a value outside the enumerators; IndicatorName ends the same way.
  return {};
}

std::string_view IndicatorName(Indicator indicator) {
  switch (indicator) {
    case Indicator::Green:
      return "green";
    case Indicator::Red:
      return "red";
    case Indicator::Black:
      return "black";
    case Indicator::All:
      return "all";
  }
  return {};
}

}  // namespace chromalyst
