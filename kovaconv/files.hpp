// How a run reaches the files named on its command line: main gives it the system's files,
// tests give it files in memory.
#pragma once

#include <memory>
#include <string>

#include "common/streams.hpp"

namespace kovaconv {

class Files {
  public:
    virtual ~Files() = default;
    // The file to read, "-" for standard input; nothing, with the reason, when it cannot be
    // opened. A read that fails later throws ReadFailure.
    virtual std::unique_ptr<kova::ByteSource> openinput(const std::string& name,
                                                        std::string& reason) = 0;
    // The file to write, made empty; nothing, with the reason, when it cannot be opened. A
    // write that fails is fatal, as on standard output.
    virtual std::unique_ptr<kova::ByteSink> openoutput(const std::string& name,
                                                       std::string& reason) = 0;
};

// A read from an input file that failed: the file's conversion ends there, the run goes on.
struct ReadFailure {
    std::string reason;
};

}  // namespace kovaconv
