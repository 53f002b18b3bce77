// The programs as the page's worker runs them: a mode, the option words and the input in; the
// output and the messages handed to the worker as they are written; the exit status back. Each
// mode calls a program's own run routine, so the page writes what the program writes.
#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/filter_run.hpp"
#include "common/streams.hpp"
#include "kovaconv/files.hpp"
#include "kovaconv/kovaconv.hpp"
#include "oskant/oskant.hpp"
#include "veldra/veldra.hpp"

// The worker's side. kovaRead copies the input's bytes from offset on, n at the most, to buf and
// returns how many; kovaWrite takes bytes written to standard output (1) or standard error (2).
// HEAPU8 is passed at each call because growing the memory replaces it.
EM_JS(std::size_t, workerread, (char* buf, double offset, std::size_t n),
      { return Module.kovaRead(HEAPU8, buf, offset, n); });
EM_JS(void, workerwrite, (int stream, const char* buf, std::size_t n),
      { Module.kovaWrite(stream, HEAPU8.subarray(buf, buf + n)); });

namespace {

// The input, read from the start by each source made of it.
class WorkerSource final : public kova::ByteSource {
  public:
    std::size_t read(char* buf, std::size_t n) override {
        const std::size_t got = workerread(buf, static_cast<double>(offset_), n);
        offset_ += got;
        return got;
    }

  private:
    std::uint64_t offset_ = 0;
};

class WorkerSink final : public kova::ByteSink {
  public:
    explicit WorkerSink(int stream) : stream_(stream) {}
    void write(const char* buf, std::size_t n) override {
        if (n > 0) workerwrite(stream_, buf, n);
    }

  private:
    int stream_;
};

// kovaconv's files in the page: the input under its own name, an empty standard input beside
// it, nothing else to read and nothing to write.
class WorkerFiles final : public kovaconv::Files {
  public:
    explicit WorkerFiles(std::string name) : name_(std::move(name)) {}
    std::unique_ptr<kova::ByteSource> openinput(const std::string& name,
                                                std::string& reason) override {
        if (name == name_) return std::make_unique<WorkerSource>();
        if (name == "-") return std::make_unique<kova::MemorySource>(std::string_view());
        reason = std::strerror(ENOENT);
        return nullptr;
    }
    std::unique_ptr<kovaconv::OutputFile> openoutput(const std::string& /*name*/,
                                                     std::string& reason) override {
        reason = std::strerror(EACCES);
        return nullptr;
    }

  private:
    std::string name_;
};

enum class Program { veldra, oskant, kovaconv };

struct Mode {
    std::string_view name;
    Program program;
    std::string_view first;  // an option word put before the caller's, if any
};

constexpr Mode modes[] = {
    {"kova-to-utf8", Program::kovaconv, ""},
    {"kova-to-roman", Program::veldra, ""},
    {"roman-to-kova", Program::oskant, ""},
    {"utf8-to-kova", Program::kovaconv, "-reverse"},
};

}  // namespace

// Runs mode on the input with the count option words in words, each ending in a NUL. With name
// not null, kovaconv reads the input as the file of that name, its operand after "--", so that
// its messages name it; veldra and oskant read standard input alone. Returns the exit status,
// or -1 for a mode that is none of the above.
extern "C" EMSCRIPTEN_KEEPALIVE int kovaconvert(const char* mode, const char* words, int count,
                                                const char* name) {
    const Mode* chosen = nullptr;
    for (const Mode& m : modes) {
        if (m.name == mode) chosen = &m;
    }
    if (chosen == nullptr) return -1;
    std::vector<std::string_view> args;
    if (!chosen->first.empty()) args.push_back(chosen->first);
    for (int i = 0; i < count; ++i) {
        args.emplace_back(words);
        words += args.back().size() + 1;
    }
    WorkerSource in;
    WorkerSink out(1);
    WorkerSink err(2);
    switch (chosen->program) {
        case Program::veldra:
            return kova::runallocating(err, [&] { return veldra::runveldra(args, in, out, err); });
        case Program::oskant:
            return kova::runallocating(err, [&] { return oskant::runoskant(args, in, out, err); });
        case Program::kovaconv:
            if (name == nullptr) return kovaconv::runkovaconv(args, in, out, err);
            args.emplace_back("--");
            args.emplace_back(name);
            WorkerFiles files(name);
            return kovaconv::runkovaconv(args, files, out, err);
    }
    return -1;
}
