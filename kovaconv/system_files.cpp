#include "kovaconv/system_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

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
    // A copy would close the same descriptor a second time.
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(char* buf, std::size_t n) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buf, n);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) throw ReadFailure{std::strerror(errno)};
        }
    }
    [[nodiscard]] std::optional<kova::FileIdentity> identity() const override {
        return kova::regularfile(fd_);
    }

  private:
    int fd_;
    bool owned_;
};

// The hidden name of a new file while there is one, for the signal handlers that remove it
// before the signal ends the process. A run makes one output file at the most.
std::array<char, PATH_MAX> hiddenpath{};
volatile std::sig_atomic_t hiddenpending = 0;

constexpr std::array<int, 8> endingsignals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,
                                           SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2};
std::array<struct sigaction, endingsignals.size()> previousactions{};
std::array<bool, endingsignals.size()> handled{};

extern "C" void removehidden(int signal) {
    if (hiddenpending != 0) ::unlink(hiddenpath.data());
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// From here on a signal that would end the process removes path first. Signals that the
// process ignores stay ignored.
bool registerhidden(const std::string& path) {
    if (path.size() >= hiddenpath.size()) return false;
    path.copy(hiddenpath.data(), path.size());
    hiddenpath[path.size()] = '\0';
    hiddenpending = 1;
    for (std::size_t i = 0; i < endingsignals.size(); ++i) {
        struct sigaction now {};
        if (::sigaction(endingsignals[i], nullptr, &now) != 0 || now.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removehidden;
        sigemptyset(&action.sa_mask);
        handled[i] = ::sigaction(endingsignals[i], &action, &previousactions[i]) == 0;
    }
    return true;
}

// The ending signals held back while a hidden name is made and registered, so that no signal
// comes between the two.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : endingsignals)
            sigaddset(&set, signal);
        ::sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t before_{};
};

void unregisterhidden() {
    hiddenpending = 0;
    for (std::size_t i = 0; i < endingsignals.size(); ++i) {
        if (handled[i]) ::sigaction(endingsignals[i], &previousactions[i], nullptr);
        handled[i] = false;
    }
}

std::string folderof(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseof(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path that writing to name means: a symbolic link is followed to the file it names,
// which need not exist yet.
bool resolve(const std::string& name, std::string& target, std::string& reason) {
    target = name;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return true;
            reason = std::strerror(errno);
            return false;
        }
        if (!S_ISLNK(st.st_mode)) return true;
        std::array<char, PATH_MAX> link{};
        const ssize_t size = ::readlink(target.c_str(), link.data(), link.size());
        if (size < 0 || static_cast<std::size_t>(size) >= link.size()) {
            reason = std::strerror(size < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        const std::string to(link.data(), static_cast<std::size_t>(size));
        if (to.starts_with('/')) {
            target = to;
        } else {
            target = folderof(target);
            target += '/';
            target += to;
        }
    }
    reason = std::strerror(ELOOP);
    return false;
}

// A hidden name in folder beside base, with a random ending.
std::string hiddenname(const std::string& folder, const std::string& base) {
    static constexpr std::string_view letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 rng{std::random_device{}()};
    std::string name = folder;
    name += "/.";
    name += base.substr(0, 200);
    name += '.';
    for (int i = 0; i < 8; ++i)
        name += letters[rng() % letters.size()];
    return name;
}

void writeall(int fd, const std::string& name, const char* buf, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, buf, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            kova::fatal(1, "write error on %s: %s\n", name.c_str(), std::strerror(errno));
        }
        buf += done;
        n -= static_cast<std::size_t>(done);
    }
}

// A file that is no regular file, written as it stands: nothing to replace.
class DirectOutput final : public OutputFile {
  public:
    DirectOutput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~DirectOutput() override { ::close(fd_); }
    DirectOutput(const DirectOutput&) = delete;
    DirectOutput& operator=(const DirectOutput&) = delete;

    void write(const char* buf, std::size_t n) override { writeall(fd_, name_, buf, n); }
    bool commit(std::string& /*reason*/) override { return true; }
    [[nodiscard]] bool aside() const override { return false; }
    [[nodiscard]] std::optional<kova::FileIdentity> replaced() const override {
        return std::nullopt;
    }

  private:
    int fd_;
    std::string name_;
};

// A new regular file that takes the place of target at the commit.
class ReplacingOutput final : public OutputFile {
  public:
    // hidden: the new file's name, or empty for an unnamed file. old: the file replaced, if any.
    ReplacingOutput(int fd, std::string name, std::string target, std::string hidden,
                    std::optional<kova::FileIdentity> old, std::function<void()> beforereplace)
        : fd_(fd),
          name_(std::move(name)),
          target_(std::move(target)),
          hidden_(std::move(hidden)),
          old_(old),
          beforereplace_(std::move(beforereplace)) {}
    ~ReplacingOutput() override {
        ::close(fd_);
        if (!hidden_.empty()) {
            ::unlink(hidden_.c_str());
            unregisterhidden();
        }
    }
    ReplacingOutput(const ReplacingOutput&) = delete;
    ReplacingOutput& operator=(const ReplacingOutput&) = delete;

    void write(const char* buf, std::size_t n) override { writeall(fd_, name_, buf, n); }
    [[nodiscard]] std::optional<kova::FileIdentity> identity() const override {
        return kova::regularfile(fd_);
    }
    [[nodiscard]] std::optional<kova::FileIdentity> replaced() const override { return old_; }

    bool commit(std::string& reason) override {
        if (::fsync(fd_) != 0 && errno != EINVAL) return failed(reason);
        if (hidden_.empty()) {
            // An unnamed file becomes the target at once where there is none yet, and else
            // takes a hidden name first: a link cannot replace a file.
            if (!old_ && linkunnamed(target_) == 0) return synced();
            if (!old_ && errno != EEXIST) return failed(reason);
            if (!linkhidden(reason)) return false;
        }
        if (beforereplace_) beforereplace_();
        if (::rename(hidden_.c_str(), target_.c_str()) != 0) return failed(reason);
        hidden_.clear();
        unregisterhidden();
        return synced();
    }

  private:
    bool failed(std::string& reason) const {
        reason = std::strerror(errno);
        return false;
    }
    // The folder's entry is made to last as the file's contents are.
    bool synced() const {
        const int folder = ::open(folderof(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            static_cast<void>(::fsync(folder));
            ::close(folder);
        }
        return true;
    }
    int linkunnamed(const std::string& path) const {
        if (::linkat(fd_, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
        if (errno == EEXIST) return -1;
        std::array<char, 32> self{};
        std::snprintf(self.data(), self.size(), "/proc/self/fd/%d", fd_);
        return ::linkat(AT_FDCWD, self.data(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    }
    bool linkhidden(std::string& reason) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = hiddenname(folderof(target_), baseof(target_));
            const SignalsHeld held;
            if (linkunnamed(name) == 0) {
                if (!registerhidden(name)) {
                    ::unlink(name.c_str());
                    reason = std::strerror(ENAMETOOLONG);
                    return false;
                }
                hidden_ = std::move(name);
                return true;
            }
            const int error = errno;
            if (error != EEXIST) {
                reason = std::strerror(error);
                return false;
            }
        }
        reason = std::strerror(EEXIST);
        return false;
    }

    int fd_;
    std::string name_;
    std::string target_;
    std::string hidden_;
    std::optional<kova::FileIdentity> old_;
    std::function<void()> beforereplace_;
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

std::unique_ptr<OutputFile> SystemFiles::openoutput(const std::string& name, std::string& reason) {
    struct stat st {};
    std::string target;
    const bool exists = ::stat(name.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) {
            reason = std::strerror(EISDIR);
            return nullptr;
        }
        // A device or a pipe (/dev/null, /dev/stdout) is written as it stands.
        if (!S_ISREG(st.st_mode)) {
            const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) {
                reason = std::strerror(errno);
                return nullptr;
            }
            return std::make_unique<DirectOutput>(fd, name);
        }
        // The new file goes beside the file itself, where the name leads through links.
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.c_str(), nullptr),
                                                               &std::free);
        if (!real) {
            reason = std::strerror(errno);
            return nullptr;
        }
        target = real.get();
    } else if (errno != ENOENT || !resolve(name, target, reason)) {
        if (reason.empty()) reason = std::strerror(errno);
        return nullptr;
    }
    const std::string folder = folderof(target);
    // The folder that refuses the new file may hold a file that could be written in place,
    // which the plain reason would not explain.
    const auto refused = [&](int error) {
        reason = error == ENOENT || error == ENOTDIR
                     ? std::strerror(error)
                     : std::string("cannot make a new file in its folder: ") + std::strerror(error);
        return nullptr;
    };
    int fd = -1;
    std::string hidden;
#if defined(O_TMPFILE)
    if (options_.unnamed) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        // Where the file system or the kernel has no unnamed files, a hidden name will do.
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return refused(errno);
        }
    }
#endif
    if (fd < 0) {
        std::string pattern = folder + "/." + baseof(target).substr(0, 200) + ".XXXXXX";
        if (pattern.size() >= hiddenpath.size()) {
            reason = std::strerror(ENAMETOOLONG);
            return nullptr;
        }
        const SignalsHeld held;
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return refused(errno);
        registerhidden(pattern);
        hidden = pattern;
        if (!exists) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            static_cast<void>(::fchmod(fd, 0666 & ~mask));
        }
    }
    std::optional<kova::FileIdentity> old;
    if (exists) {
        static_cast<void>(::fchown(fd, st.st_uid, st.st_gid));
        static_cast<void>(::fchmod(fd, st.st_mode & 07777));
        old = kova::FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                                 static_cast<std::uint64_t>(st.st_ino)};
    }
    return std::make_unique<ReplacingOutput>(fd, name, target, hidden, old, options_.beforereplace);
}

}  // namespace kovaconv
