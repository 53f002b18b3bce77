// veldra and oskant run one after the other in this process, as `veldra OPTS | oskant` runs
// them, and what the round trip gives back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct FilterRun {
    int status = -1;
    std::string out;
    std::string err;
};

FilterRun runveldra(const std::vector<std::string>& args, std::string_view input);
FilterRun runoskant(const std::vector<std::string>& args, std::string_view input);

// The lines of a text that are no option lines, without their newlines (a carriage return
// before a newline stays on its line).
std::vector<std::string> textlines(std::string_view text);

// Bytes shown for a message: printable ASCII as it is, everything else as \xNN.
std::string shown(std::string_view bytes);

}  // namespace testsupport
