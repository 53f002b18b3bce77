// Runs a built program as a child process with the given arguments and standard input, and
// collects its standard output, standard error and exit status.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or 128 + signal number
};

RunResult runprogram(const std::string& path, const std::vector<std::string>& args,
                     const std::string& input);

}  // namespace testsupport
