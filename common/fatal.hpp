// Every error of the filters is fatal: a message for standard error and an exit status. The
// message travels up to the program's run routine as an exception, which writes it after what
// was already written to standard output.
#pragma once

#include <string>

namespace kova {

struct ProgramExit {
    int status;
    std::string message;  // written to standard error as it stands
};

// Formats the message printf-style and throws ProgramExit. User text must be an argument.
[[noreturn]] void fatal(int status, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace kova
