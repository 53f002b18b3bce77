// The system's files, for main: paths opened with open(2), "-" the process's standard input.
//
// The file that -o names is written as a new file in its folder: an unnamed one (O_TMPFILE)
// where the file system allows, else one under a hidden name, which is removed on every way
// out of the run, signals among them. Only a commit puts it in the named file's place, by a
// rename, so that a failed run, or one that is killed, leaves the named file as it was and no
// other file beside it. A file that existed keeps its permission bits (and its owner, where the
// run may give it); a symbolic link is followed to the file it names; a file that is no regular
// file (a device, a pipe) is written as it is.
#pragma once

#include <functional>

#include "kovaconv/files.hpp"

namespace kovaconv {

class SystemFiles final : public Files {
  public:
    struct Options {
        // Whether to try an unnamed file first; without, the hidden name is used at once.
        bool unnamed = true;
        // Called just before the new file is renamed over the old one; for tests that end the
        // run there.
        std::function<void()> beforereplace;
    };

    SystemFiles() = default;
    explicit SystemFiles(Options options) : options_(std::move(options)) {}

    std::unique_ptr<kova::ByteSource> openinput(const std::string& name,
                                                std::string& reason) override;
    std::unique_ptr<OutputFile> openoutput(const std::string& name, std::string& reason) override;

  private:
    Options options_;
};

}  // namespace kovaconv
