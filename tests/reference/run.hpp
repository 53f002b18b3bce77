// What a run of a filter gives: its exit status and the bytes it wrote to standard output and
// standard error.
#pragma once

#include <string>

namespace reference {

struct Run {
    int status;
    std::string out;
    std::string err;
};

}  // namespace reference
