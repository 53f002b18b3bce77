#include "kovaconv/system_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/fatal.hpp"

namespace kovaconv {
namespace {

class FileSource final : public kova::ByteSource {
  public:
    // owned: closed at the end (standard input is not).
    FileSource(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~FileSource() override {
        if (owned_) ::close(fd_);
    }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(char* buf, std::size_t n) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buf, n);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) throw ReadFailure{std::strerror(errno)};
        }
    }

  private:
    int fd_;
    bool owned_;
};

class FileSink final : public kova::ByteSink {
  public:
    FileSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~FileSink() override { ::close(fd_); }
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void write(const char* buf, std::size_t n) override {
        while (n > 0) {
            const ssize_t done = ::write(fd_, buf, n);
            if (done < 0) {
                if (errno == EINTR) continue;
                kova::fatal(1, "write error on %s: %s\n", name_.c_str(), std::strerror(errno));
            }
            buf += done;
            n -= static_cast<std::size_t>(done);
        }
    }

  private:
    int fd_;
    std::string name_;
};

}  // namespace

std::unique_ptr<kova::ByteSource> SystemFiles::openinput(const std::string& name,
                                                         std::string& reason) {
    if (name == "-") return std::make_unique<FileSource>(0, false);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<FileSource>(fd, true);
}

std::unique_ptr<kova::ByteSink> SystemFiles::openoutput(const std::string& name,
                                                        std::string& reason) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<FileSink>(fd, name);
}

}  // namespace kovaconv
