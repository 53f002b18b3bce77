/*
 * Turns raw bytes into filter runs and judges the results. splitinput cuts the bytes into
 * arguments and text, and runfilter feeds both to a filter through memory streams. checkrun tests
 * such a run against rules that need no second run, while checkreference runs the reference on the
 * same input and compares the two. Round trips take a path of their own through the testsupport
 * routines. The checks return a message describing the fault, or nothing, and leave it to the
 * caller to stop.
 */
#include "fuzz/entries.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

#include "common/streams.hpp"
#include "oskant/oskant.hpp"
#include "tests/reference/oskant_reference.hpp"
#include "tests/reference/veldra_reference.hpp"
#include "veldra/veldra.hpp"

namespace fuzzentry {
namespace {

// Options worth combining: every keyword, marks and characters that collide with each other
// and with the text, the longest mark, and the debug flags whose traces stay linear (debug 5
// traces every call of the plain look-ahead, which may take exponential time on purpose).
constexpr std::array<std::string_view, 48> OptionList{"-capon",    "-capoff",
                                                      "-seox",     "-dosv",
                                                      "-delim=_",  "-delim",
                                                      "-delim==",  "-delim=a",
                                                      "-delim=*",  "-nath=#",
                                                      "-nath=-",   "-nath=0",
                                                      "-nath=_",   "-wxon=>>",
                                                      "-wxoff=<<", "-wxon",
                                                      "-wxoff",    "-wxon=[",
                                                      "-wxoff=]",  "-wxon=a",
                                                      "-wxoff=-",  "-wxon=]]]]]]]]]]]]]]]]]]]",
                                                      "-norm",     "-vvoice",
                                                      "-nvoice",   "-optthru",
                                                      "-optrm",    "-optdft",
                                                      "-notra",    "-trans",
                                                      "-outwx",    "-inwx",
                                                      "-silent",   "-q",
                                                      "-an",       "-kh",
                                                      "-kw",       "-jh",
                                                      "-kson=<<",  "-ksoff=>>",
                                                      "-jnew",     "-vtrig",
                                                      "-dump",     "-debug1",
                                                      "-debug2",   "-debug3",
                                                      "//capon",   "-"};

// Whether a command-line argument would set a debug flag.
bool isdebug(std::string_view arg) {
    // At most one prefix is removed, and none is required, so debug, -debug7 and //debug1 all
    // count.
    if (arg.starts_with("//")) {
        arg.remove_prefix(2);
    } else if (arg.starts_with('-')) {
        arg.remove_prefix(1);
    }
    return arg.starts_with("debug");
}

// Reads the fuzz input byte by byte; past its end every byte is 0.
class Cursor {
  public:
    explicit Cursor(Bytes data) : data_(data) {}
    std::uint8_t next() { return at_ < data_.size() ? data_[at_++] : 0; }
    [[nodiscard]] bool done() const { return at_ >= data_.size(); }
    Bytes rest() const { return data_.subspan(std::min(at_, data_.size())); }

  private:
    Bytes data_;
    std::size_t at_ = 0;
};

std::string_view astext(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

FilterRun runcore(Filter filter, const std::vector<std::string>& args, std::string_view text) {
    // The views borrow the strings in args, which therefore have to stay unchanged until the
    // filter returns.
    const std::vector<std::string_view> views(args.begin(), args.end());
    kova::MemorySource in(text);
    kova::StringSink out;
    kova::StringSink err;
    FilterRun run;
    run.status = filter == Filter::veldra ? veldra::runveldra(views, in, out, err)
                                          : oskant::runoskant(views, in, out, err);
    run.out = std::move(out.text);
    run.err = std::move(err.text);
    return run;
}

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args)
        s.append(s.empty() ? "" : " ").append(a);
    return s;
}

// Shows up to 40 bytes on each side of at, with a bar before the byte at that position: for at =
// 100, bytes 60 to 99, the bar, then 100 to 139. at may equal the size, which leaves nothing after
// the bar, but must not exceed it, or substr throws.
std::string context(std::string_view text, std::size_t at) {
    const std::size_t from = at > 40 ? at - 40 : 0;
    return shown(text.substr(from, at - from)) + " |" + shown(text.substr(at, 40));
}

// The first difference between a run and the one it should equal (the other), or nothing.
std::optional<std::string> difference(const FilterInput& input, const FilterRun& run,
                                      const FilterRun& other, std::string_view othername) {
    const std::string where = "options [" + shown(joined(input.args)) + "]: ";
    const std::string name{othername};
    if (run.status != other.status) {
        return where + "exit status " + std::to_string(run.status) + ", " + name + " " +
               std::to_string(other.status);
    }
    // The tuples hold pointers, so neither output is copied for the comparison.
    for (const auto& [what, got, want] : {std::tuple{"standard output", &run.out, &other.out},
                                          std::tuple{"standard error", &run.err, &other.err}}) {
        if (*got == *want) continue;
        // Given both ends, mismatch stops where the shorter string does. For "abc" against "abcd"
        // it yields 3, the length of the first, which context still accepts.
        const std::size_t at = static_cast<std::size_t>(
            std::mismatch(got->begin(), got->end(), want->begin(), want->end()).first -
            got->begin());
        return where + what + " differs at byte " + std::to_string(at) + " (of " +
               std::to_string(got->size()) + " and " + std::to_string(want->size()) +
               "): program " + context(*got, at) + ", " + name + " " + context(*want, at);
    }
    return std::nullopt;
}

}  // namespace

std::string shown(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // The backslash is escaped as well, so a literal \x0A in the data cannot be mistaken for
        // an escaped newline byte.
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            s += ch;
        } else {
            s.append("\\x").append(1, hex[b >> 4]).append(1, hex[b & 15]);
        }
    }
    return s;
}

FilterInput splitinput(Bytes data) {
    Cursor c(data);
    FilterInput input;
    // The remainder keeps the count between 0 and 5: a first byte of 13 gives 1. Input that runs
    // out early ends the loop below with fewer arguments.
    const int count = c.done() ? 0 : c.next() % 6;
    for (int i = 0; i < count && !c.done(); ++i) {
        const std::uint8_t pick = c.next();
        // 0xF0 is 240, five times the 48 options, so each option is picked by exactly five byte
        // values; 100, for instance, gives index 4, "-delim=_". Changing the length or order of
        // the list changes what saved inputs mean.
        if (pick < 0xF0) {
            input.args.emplace_back(OptionList[pick % OptionList.size()]);
            continue;
        }
        // The lowest bit chooses the prefix: 0xF0 starts the argument with "-", 0xF1 with "//".
        std::string arg = pick & 1 ? "//" : "-";
        // The newline is consumed but not stored. The length limit of 40 includes the prefix and
        // is tested after the read, so the byte that meets a full argument is consumed too; the
        // bytes after it serve as further picks or as text.
        for (std::uint8_t b; !c.done() && (b = c.next()) != '\n' && arg.size() < 40;) {
            arg += static_cast<char>(b);
        }
        // Arguments come from a C command line: no NUL byte. No debug flag besides the list's.
        if (arg.find('\0') == std::string::npos && !isdebug(arg)) input.args.push_back(arg);
    }
    // The text is copied into the string here, so the result does not depend on data staying
    // alive.
    input.text = astext(c.rest());
    return input;
}

FilterRun runfilter(Filter filter, const FilterInput& input) {
    return runcore(filter, input.args, input.text);
}

std::optional<std::string> checkrun(const FilterInput& input, const FilterRun& run) {
    const std::string where = "options [" + joined(input.args) + "]: ";
    if (run.status != 0 && run.status != 1) {
        return where + "exit status " + std::to_string(run.status);
    }
    if (run.status == 1 && run.err.empty()) return where + "status 1 without a message";
    // Empty output is accepted, and testing for it first also keeps back() from being called on an
    // empty string.
    if (run.status == 0 && !run.out.empty() && run.out.back() != '\n') {
        // Starting 40 bytes before the end puts the tail after the bar: for 100 bytes of output,
        // 20 to 59 come before it and 60 to 99 after.
        return where + "output does not end with a newline: " +
               context(run.out, run.out.size() > 40 ? run.out.size() - 40 : 0);
    }
    return std::nullopt;
}

std::optional<std::string> checkreference(Filter filter, const FilterInput& input,
                                          const FilterRun& run) {
    const reference::Run ref = filter == Filter::veldra
                                   ? reference::referenceveldra(input.args, input.text)
                                   : reference::referenceoskant(input.args, input.text);
    // The braces build a FilterRun by position, so their order has to follow its fields: status,
    // out, err.
    return difference(input, run, {ref.status, ref.out, ref.err}, "the reference's");
}

testsupport::RoundTripCase makeroundtrip(Bytes data) {
    testsupport::Choices choices(data);
    return testsupport::makeroundtrip(choices, 40);
}

std::optional<std::string> checkroundtrip(const testsupport::RoundTripCase& trip) {
    // The qualifier is needed, since the bare name would find this function as well.
    return testsupport::checkroundtrip(trip);
}

}  // namespace fuzzentry
