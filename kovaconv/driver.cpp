#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "common/fatal.hpp"
#include "common/program_info.hpp"
#include "kovaconv/bad_input.hpp"
#include "kovaconv/byte_input.hpp"
#include "kovaconv/command_line.hpp"
#include "kovaconv/kovaconv.hpp"
#include "kovaconv/layout_guess.hpp"
#include "kovaconv/to_kova.hpp"
#include "kovaconv/to_unicode.hpp"

namespace kovaconv {
namespace {

constexpr std::string_view program = "kovaconv";

// Standard input as the only file there is.
class StandardInputOnly final : public Files {
  public:
    explicit StandardInputOnly(kova::ByteSource& in) : in_(in) {}
    std::unique_ptr<kova::ByteSource> openinput(const std::string& name,
                                                std::string& reason) override {
        if (name == "-") return std::make_unique<Borrowed>(in_);
        reason = std::strerror(ENOENT);
        return nullptr;
    }
    std::unique_ptr<OutputFile> openoutput(const std::string& /*name*/,
                                           std::string& reason) override {
        reason = std::strerror(EACCES);
        return nullptr;
    }

  private:
    struct Borrowed final : kova::ByteSource {
        explicit Borrowed(kova::ByteSource& source) : source(source) {}
        std::size_t read(char* buf, std::size_t n) override { return source.read(buf, n); }
        [[nodiscard]] std::optional<kova::FileIdentity> identity() const override {
            return source.identity();
        }
        kova::ByteSource& source;
    };
    kova::ByteSource& in_;
};

// One run over its files, in the order given, into one output.
class Run {
  public:
    // sink: where out_ writes; file: the same when it is the file that -o names.
    Run(const Settings& settings, Files& files, const kova::ByteSink& sink, const OutputFile* file,
        kova::OutBuffer& out, kova::OutBuffer& err)
        : s_(settings), files_(files), sink_(sink), file_(file), out_(out), err_(err) {}

    // Returns the exit status; a fatal error ends the run by a ProgramExit.
    int all() {
        if (s_.files.empty()) {
            file("-");
        } else {
            for (const std::string& name : s_.files)
                file(name);
        }
        return status_;
    }

  private:
    void file(const std::string& name) {
        std::string reason;
        const std::unique_ptr<kova::ByteSource> source = files_.openinput(name, reason);
        if (!source) {
            fail(name + ": " + reason);
            return;
        }
        if (ownoutput(*source)) {
            fail(name + ": input file is output file");
            return;
        }
        try {
            const auto in = std::make_unique<ByteInput>(*source);
            if (s_.guess) {
                out_.put(name);
                out_.put(": ");
                out_.put(kindname(guesstext(*in).kind()));
                out_.put('\n');
                return;
            }
            BadInput bad(name, s_.replace, s_.reverse ? "?" : "\xEF\xBF\xBD");
            if (s_.reverse) {
                reverse(name, *in, bad);
                return;
            }
            bool dosv = false;
            if (s_.dosv) {
                dosv = *s_.dosv;
            } else {
                const TextGuess guess = guesstext(*in);
                if (guess.kind() == TextKind::utf8) {
                    fail(name + ": the text is UTF-8 already; -reverse makes KOVA text of it");
                    return;
                }
                if (guess.kind() == TextKind::euckr) {
                    fail(name + ": the text reads as EUC-KR, not as KOVA text");
                    return;
                }
                dosv = guess.dosv();
            }
            tounicode(dosv).convert(*in, out_, bad);
            replaced(name, bad);
        } catch (const ReadFailure& failure) {
            fail(name + ": " + failure.reason);
        }
    }

    // UTF-8 to KOVA text. Input that is no UTF-8 and reads as KOVA text was most likely meant
    // to go the other way, which its first message says.
    void reverse(const std::string& name, ByteInput& in, BadInput& bad) {
        const TextKind kind = guesstext(in).kind();
        const bool kova = kind == TextKind::pc98 || kind == TextKind::dosv;
        const std::string hint = name + ": (it reads as KOVA text: leave out -reverse)";
        if (kova) bad.follow(std::string(program) + ": " + hint + "\n");
        tokova(s_.dosv.value_or(false)).convert(in, out_, bad);
        if (replaced(name, bad) && kova) say(hint);
    }

    // Whether the input is the file that the output goes to: standard output, or with
    // --guess the file that -o names (a conversion reads that before it is replaced).
    bool ownoutput(const kova::ByteSource& source) const {
        if (kova::samefile(source, sink_)) return true;
        if (!s_.guess || file_ == nullptr) return false;
        const std::optional<kova::FileIdentity> read = source.identity();
        return read && read == file_->replaced();
    }

    // The count of replaced sequences, if any; returns whether there was one.
    bool replaced(const std::string& name, const BadInput& bad) {
        const std::uint64_t n = bad.count();
        if (n == 0) return false;
        say(name + ": " + std::to_string(n) + " bad byte sequence" + (n == 1 ? "" : "s") +
            " replaced");
        return true;
    }

    // A message, after the output so far.
    void say(const std::string& message) {
        // Flushing the output first keeps the message behind the text it follows when both streams
        // go to one terminal.
        out_.flush();
        err_.put(program);
        err_.put(": ");
        err_.put(message);
        err_.put('\n');
        err_.flush();
    }
    // A message about a file that could not be converted; the run goes on, its status is 1.
    void fail(const std::string& message) {
        say(message);
        status_ = 1;
    }

    const ToUnicode& tounicode(bool dosv) {
        // Built on first use and kept for the run, so files in the same layout share one converter
        // and a layout that does not occur costs nothing.
        auto& c = forward_[dosv ? 1 : 0];
        if (!c) c = std::make_unique<ToUnicode>(dosv);
        return *c;
    }
    const ToKova& tokova(bool dosv) {
        auto& c = backward_[dosv ? 1 : 0];
        if (!c) c = std::make_unique<ToKova>(dosv);
        return *c;
    }

    const Settings& s_;
    Files& files_;
    const kova::ByteSink& sink_;
    const OutputFile* file_;
    kova::OutBuffer& out_;
    kova::OutBuffer& err_;
    int status_ = 0;
    std::unique_ptr<ToUnicode> forward_[2];
    std::unique_ptr<ToKova> backward_[2];
};

}  // namespace

int runkovaconv(std::span<const std::string_view> args, Files& files, kova::ByteSink& out,
                kova::ByteSink& err) {
    const auto errbuf = std::make_unique<kova::OutBuffer>(err);
    const auto put = [&](std::string_view text) {
        errbuf->put(text);
        errbuf->flush();
    };
    CommandLine line;
    try {
        line = parsecommandline(args);
    } catch (const UsageError& e) {
        put(std::string(program) + ": " + e.message + "\nTry 'kovaconv --help'.\n");
        return 1;
    }
    std::unique_ptr<OutputFile> file;
    if (line.action == Action::convert && line.settings.output) {
        std::string reason;
        file = files.openoutput(*line.settings.output, reason);
        if (!file) {
            put(std::string(program) + ": " + *line.settings.output + ": " + reason + "\n");
            return 1;
        }
    }
    kova::ByteSink* sink = &out;
    if (file) sink = file.get();
    const auto outbuf = std::make_unique<kova::OutBuffer>(*sink);
    int status = 0;
    try {
        if (line.action == Action::help) {
            outbuf->put(helptext());
        } else if (line.action == Action::version) {
            outbuf->put(std::string(program) + " " + std::string(kova::edition) + "\n");
        } else {
            status = Run(line.settings, files, *sink, file.get(), *outbuf, *errbuf).all();
        }
        outbuf->flush();
    } catch (const kova::ProgramExit& e) {
        // What was converted before the error is written out, if it can be.
        status = e.status;
        errbuf->put(program);
        errbuf->put(": ");
        errbuf->put(e.message);
        try {
            outbuf->flush();
        } catch (const kova::ProgramExit& again) {
            errbuf->put(program);
            errbuf->put(": ");
            errbuf->put(again.message);
        }
    }
    // The file that -o names takes what was written only after a run that went well; after
    // any other it stays as it was.
    if (file) {
        std::string reason;
        if (status != 0) {
            if (file->aside())
                errbuf->put(std::string(program) + ": " + *line.settings.output +
                            ": not written, since the run failed\n");
        } else if (!file->commit(reason)) {
            errbuf->put(std::string(program) + ": " + *line.settings.output + ": " + reason + "\n");
            status = 1;
        }
    }
    errbuf->flush();
    return status;
}

int runkovaconv(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
                kova::ByteSink& err) {
    StandardInputOnly files(in);
    return runkovaconv(args, files, out, err);
}

}  // namespace kovaconv
