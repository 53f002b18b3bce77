/*
 * Measures the formatted message, then formats it into a string of that size and throws it with
 * the status.
 */
#include "common/fatal.hpp"

#include <cstdarg>
#include <cstdio>

namespace kova {

void fatal(int status, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The measuring pass uses up args, so the second needs a copy.
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string message(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(message.data(), message.size() + 1, format, again);
    va_end(again);
    throw ProgramExit{status, std::move(message)};
}

}  // namespace kova
