// Settings under which veldra's output cannot always be read back: oskant, reading it with the
// same settings, would take some text for other text (a mark for roman, roman for a mark, two
// pieces for one). Such settings are accepted, since output that is only read may want them,
// but they draw a notice.
#pragma once

#include <optional>
#include <string_view>

#include "common/settings.hpp"

namespace veldra {

// What makes the settings ambiguous, as the notice says it, or nothing when every document that
// veldra writes under them reads back as it was.
std::optional<std::string_view> ambiguity(const kova::FilterSettings& settings);

}  // namespace veldra
