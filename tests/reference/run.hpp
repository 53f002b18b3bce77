// What one run of a filter gives back: its exit status and all that it wrote to standard output
// and standard error. The plain references return it, so that tests compare it with a run of
// the program.
#pragma once

#include <string>

namespace reference {

struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

}  // namespace reference
