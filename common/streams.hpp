// Byte streams under the filters: a source to read lines from and a sink to write to, either a
// file descriptor or memory, so that the conversion cores run in-process on buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace kova {

// Which regular file of the system a stream reads or writes: a program that reads the file it
// writes would read its own output, or destroy its input.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The regular file open as fd; nothing for anything else (a pipe, a terminal, /dev/null).
std::optional<FileIdentity> regularfile(int fd);

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to n bytes; 0 means the end of the input. A read error is fatal.
    virtual std::size_t read(char* buf, std::size_t n) = 0;
    // The regular file read, where the source is one.
    [[nodiscard]] virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Writes all n bytes; a write error is fatal unless the sink ignores errors.
    virtual void write(const char* buf, std::size_t n) = 0;
    // Whether a write failed that the sink ignored.
    [[nodiscard]] virtual bool failed() const { return false; }
    // The regular file written, where the sink is one.
    [[nodiscard]] virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

// Whether the source reads the very file that the sink writes.
inline bool samefile(const ByteSource& in, const ByteSink& out) {
    const std::optional<FileIdentity> read = in.identity();
    return read && read == out.identity();
}

class FdSource final : public ByteSource {
  public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::size_t read(char* buf, std::size_t n) override;
    [[nodiscard]] std::optional<FileIdentity> identity() const override { return regularfile(fd_); }

  private:
    int fd_;
};

class FdSink final : public ByteSink {
  public:
    // name is how messages call the stream ("standard output"); with reporterrors clear,
    // failed writes are dropped (standard error has nobody to complain to).
    FdSink(int fd, const char* name, bool reporterrors)
        : fd_(fd), name_(name), report_(reporterrors) {}
    void write(const char* buf, std::size_t n) override;
    [[nodiscard]] bool failed() const override { return failed_; }
    [[nodiscard]] std::optional<FileIdentity> identity() const override { return regularfile(fd_); }

  private:
    int fd_;
    const char* name_;
    bool report_;
    bool failed_ = false;
};

class MemorySource final : public ByteSource {
  public:
    // Reads from data, which must outlive the source.
    explicit MemorySource(std::string_view data) : data_(data) {}
    std::size_t read(char* buf, std::size_t n) override;

  private:
    std::string_view data_;
};

class StringSink final : public ByteSink {
  public:
    void write(const char* buf, std::size_t n) override { text.append(buf, n); }
    std::string text;
};

// Most pieces are a few bytes long: copied with overlapping fixed-size moves, which read and
// write nothing outside the n bytes, instead of a call (n at most 16).
inline void copyshort(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// Memory for a large buffer that begins at a chosen place in a page. The line reader's begins at
// a page start and every output buffer's half a page and a cache line further on. Stretches of
// input and blocks of output start over together, and a scan that copies text from the one to
// the other would otherwise load, again and again, from 4 KiB below where it has just stored,
// which the processor takes for the same address and waits on (oskant on ASCII text took up to
// twice its time, as the allocator placed the two).
class PagedBytes {
  public:
    static constexpr std::size_t page = 4096;
    static constexpr std::size_t readeroffset = 0;
    static constexpr std::size_t outputoffset = page / 2 + 64;

    // size bytes, zeroed or left unwritten (only the pages used then count). Zeroed memory comes
    // from calloc, which writes no page that the system gives zeroed already.
    PagedBytes(std::size_t size, std::size_t offset, bool zeroed)
        : raw_(allocate(size + page, zeroed)),
          data_(raw_.get() + (offset + page - address(raw_.get()) % page) % page) {}
    [[nodiscard]] char* get() const { return data_; }
    char& operator[](std::size_t i) const { return data_[i]; }

  private:
    static std::size_t address(const char* p) {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(p));
    }
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    static char* allocate(std::size_t size, bool zeroed) {
        void* p = zeroed ? std::calloc(size, 1) : std::malloc(size);
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<char*>(p);
    }
    std::unique_ptr<char, Free> raw_;
    char* data_;
};

// A buffered writer over a sink. Pieces are copied into a fixed buffer and written in large
// blocks, so no piece costs a system call.
class OutBuffer {
  public:
    static constexpr std::size_t defaultcapacity = std::size_t{64} * 1024;
    explicit OutBuffer(ByteSink& sink, std::size_t capacity = defaultcapacity)
        : capacity(capacity), sink_(sink), buf_(capacity, PagedBytes::outputoffset, false) {}
    OutBuffer(const OutBuffer&) = delete;
    OutBuffer& operator=(const OutBuffer&) = delete;

    void put(std::string_view s) {
        if (s.size() > capacity - used_) {
            spill(s);
            return;
        }
        if (s.size() <= 16) {
            copyshort(buf_.get() + used_, s.data(), s.size());
        } else {
            copylarge(buf_.get() + used_, s.data(), s.size());
        }
        used_ += s.size();
    }
    void put(char c) {
        if (used_ == capacity) flush();
        buf_[used_++] = c;
    }
    // Writing in place: reserve(n) makes room for at least n bytes (n far below the capacity)
    // and returns where they go; the caller writes there, never past end(), and commit takes
    // what it wrote, up to the position given.
    char* reserve(std::size_t n) {
        if (n > capacity - used_) flush();
        return buf_.get() + used_;
    }
    // The same for a writer that goes on at the position it is given: the buffer is flushed
    // first once it holds `soft` bytes, so that it fills only so far when its writers write
    // little at a time.
    char* room(std::size_t n, std::size_t soft) {
        if (n > capacity - used_ || used_ >= soft) flush();
        return buf_.get() + used_;
    }
    [[nodiscard]] const char* end() const { return buf_.get() + capacity; }
    void commit(const char* written) { used_ = static_cast<std::size_t>(written - buf_.get()); }

    void flush();
    // From now on nothing reaches the sink: what is written is dropped at each flush, as a run
    // whose output is silenced wants it.
    void discard() {
        discarding_ = true;
        used_ = 0;
    }
    // Whether a write to the sink failed that it ignored.
    [[nodiscard]] bool failed() const { return sink_.failed(); }
    // printf-style, for messages and traces; user text goes in as an argument.
    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    const std::size_t capacity;

  private:
    [[gnu::noinline]] static void copylarge(char* to, const char* from, std::size_t n);
    void spill(std::string_view s);
    ByteSink& sink_;
    std::size_t used_ = 0;
    bool discarding_ = false;
    PagedBytes buf_;  // left unwritten until used
};

}  // namespace kova
