// How a run reaches the files named on its command line: main gives it the system's files,
// tests give it files in memory.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/streams.hpp"

namespace kovaconv {

// The file that -o names, written as a new file beside it: the named file is replaced only by
// commit, once the whole run has gone well. Destroyed without a commit, the new file is gone
// and the named file is as it was. A write that fails is fatal, as on standard output.
class OutputFile : public kova::ByteSink {
  public:
    // Puts what was written in the named file's place; false, with the reason, when it cannot.
    virtual bool commit(std::string& reason) = 0;
    // Whether the output is written aside and the named file left as it was without a commit;
    // a file that is no regular file (a device, a pipe) takes the output as it comes.
    [[nodiscard]] virtual bool aside() const { return true; }
    // The regular file of that name as it is before the run, if there is one: an input that is
    // this file is read before it is replaced.
    [[nodiscard]] virtual std::optional<kova::FileIdentity> replaced() const = 0;
};

class Files {
  public:
    virtual ~Files() = default;
    // The file to read, "-" for standard input; nothing, with the reason, when it cannot be
    // opened. A read that fails later throws ReadFailure.
    virtual std::unique_ptr<kova::ByteSource> openinput(const std::string& name,
                                                        std::string& reason) = 0;
    // The file to write; nothing, with the reason, when it cannot be made.
    virtual std::unique_ptr<OutputFile> openoutput(const std::string& name,
                                                   std::string& reason) = 0;
};

// A read from an input file that failed: the file's conversion ends there, the run goes on.
struct ReadFailure {
    std::string reason;
};

}  // namespace kovaconv
