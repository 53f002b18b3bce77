// The veldra filter as a routine: arguments, input and output streams in, exit status out.
// main hands it the process's own; tests, fuzzers and benchmarks hand it memory.
#pragma once

#include <span>
#include <string_view>

#include "common/streams.hpp"

namespace veldra {

// Runs the whole program: the command-line walk, the head lines, every input line, the end.
// Returns the exit status (0, or 1 after a fatal message written to err).
int runveldra(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err);

}  // namespace veldra
