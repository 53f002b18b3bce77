// The conversion cores run in-process on memory: no file, no system call, output counted and
// dropped.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/streams.hpp"

namespace benchload {

class CountingSink final : public kova::ByteSink {
  public:
    void write(const char*, std::size_t n) override { count += n; }
    std::size_t count = 0;
};

enum class Core { veldra, oskant, kovaconv };

// Whether this build has the core (kovaconv is optional).
bool havecore(Core core);

// Runs the core over text with the arguments; returns the exit status. out and err get what
// the program writes.
int runcore(Core core, std::span<const std::string_view> args, std::string_view text,
            kova::ByteSink& out, kova::ByteSink& err);

// The same, keeping the output.
std::string output(Core core, std::span<const std::string_view> args, std::string_view text);

}  // namespace benchload
