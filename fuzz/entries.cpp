#include "entries.hpp"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>

#include "document_generator.hpp"
#include "oskant.hpp"
#include "streams.hpp"
#include "veldra.hpp"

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

// ASCII pieces of a round-trip document: words that look roman, marks of every option set,
// delimiters, prefixes, digits after letters, and punctuation.
constexpr std::string_view Words[] = {
    "Seoul", "KBS", "1996", "e-mail", "a]b",   "x[1]", "1-2", "1+2", "(])", "*0", "0",
    "_",     "*",   "#",    "00",     "k_",    "_p",   "s_",  "<<",  ">>",  "[",  "]",
    "ok",    " ",   "  ",   "\t",     "5*0=0", "@",    "-",   "#0",  "*_",  "#_", "<ks",
    "ks:",   "nn",  "A",    "I",      "AI",    "OK",   "x",   "ng",  "@@",  "<",  ">"};
constexpr std::uint16_t Kanji[] = {0x889F, 0x88A0, 0x8A77, 0x8D91, 0x93FA, 0x967B, 0x8140,
                                   0x8142, 0x8141, 0x8143, 0x8144, 0x815B, 0x9FA0, 0xE040};

// The ASCII bytes that raw text pieces draw from: printable ones and the tab.
char asciibyte(std::uint8_t b) {
    const unsigned v = b % 96U;
    return v == 95 ? '\t' : static_cast<char>(0x20 + v);
}

// A KS escape in ASCII text is copied by oskant as it stands, marks and all: the one known
// exception to the round trip, kept out of the documents from `from` on.
void dropksescapes(std::string& doc, std::size_t from) {
    for (std::size_t at = doc.find("<ks:", from); at != std::string::npos;
         at = doc.find("<ks:", at)) {
        doc[at] = '(';
    }
}

// A text line of a round-trip document can be no option line.
void finishline(std::string& doc, std::size_t first) {
    dropksescapes(doc, first);
    const std::size_t text = doc.find_first_not_of(" \t", first);
    if (text != std::string::npos && doc.compare(text, 2, "//") == 0) {
        doc.insert(doc.begin() + static_cast<std::ptrdiff_t>(first), 'x');
    }
}

// A document driven by the bytes: each byte picks the next piece, so that the fuzzer's
// mutations move pieces and gaiji around.
std::string choicedocument(Cursor& c, bool dosv) {
    static const std::vector<std::uint16_t> pc98 = testsupport::allgaiji(false);
    static const std::vector<std::uint16_t> dosvcodes = testsupport::allgaiji(true);
    const std::vector<std::uint16_t>& pool = dosv ? dosvcodes : pc98;
    constexpr std::size_t maxline = 600;  // veldra's output of a line stays within a line
    std::string doc;
    std::size_t first = 0;
    auto endline = [&](bool crlf) {
        finishline(doc, first);
        doc += crlf ? "\r\n" : "\n";
        first = doc.size();
    };
    auto putcode = [&](std::uint16_t code) {
        doc += static_cast<char>(code >> 8);
        doc += static_cast<char>(code & 0xFF);
    };
    while (!c.done()) {
        const std::uint8_t kind = c.next();
        switch (kind % 8) {
            case 0:
            case 1:
            case 2: {
                const int run = 1 + kind / 8 % 8;
                for (int k = 0; k < run && !c.done(); ++k) {
                    const unsigned hi = c.next();
                    const unsigned lo = c.next();
                    putcode(pool[(hi << 8 | lo) % pool.size()]);
                }
                break;
            }
            case 3:
                doc += Words[c.next() % std::size(Words)];
                break;
            case 4: {
                const int n = 1 + kind / 8 % 8;
                for (int k = 0; k < n && !c.done(); ++k)
                    doc += asciibyte(c.next());
                break;
            }
            case 5:
                if (kind & 8) {
                    putcode(Kanji[c.next() % std::size(Kanji)]);
                } else {
                    doc += static_cast<char>(0xA1 + c.next() % 63);  // half-width katakana
                }
                break;
            default:
                endline(kind & 8);
                break;
        }
        if (doc.size() - first > maxline) endline(false);
    }
    if (doc.size() > first) endline(false);
    return doc;
}

std::size_t firstdifference(std::string_view a, std::string_view b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ia - a.begin());
}

// Line n (from 0) of a text, without its newline.
std::string_view nthline(std::string_view text, std::size_t n) {
    std::size_t from = 0;
    for (; n > 0 && from < text.size(); --n) {
        const std::size_t nl = text.find('\n', from);
        from = nl == std::string_view::npos ? text.size() : nl + 1;
    }
    text.remove_prefix(from);
    return text.substr(0, text.find('\n'));
}

std::string context(std::string_view text, std::size_t at) {
    const std::size_t from = at > 40 ? at - 40 : 0;
    return shown(text.substr(from, at - from)) + " |" + shown(text.substr(at, 40));
}

}  // namespace

std::string shown(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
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
    const int count = c.done() ? 0 : c.next() % 6;
    for (int i = 0; i < count && !c.done(); ++i) {
        const std::uint8_t pick = c.next();
        if (pick < 0xF0) {
            input.args.emplace_back(OptionList[pick % OptionList.size()]);
            continue;
        }
        std::string arg = pick & 1 ? "//" : "-";
        for (std::uint8_t b; !c.done() && (b = c.next()) != '\n' && arg.size() < 40;) {
            arg += static_cast<char>(b);
        }
        // Arguments come from a C command line: no NUL byte. No debug flag besides the list's.
        if (arg.find('\0') == std::string::npos && !isdebug(arg)) input.args.push_back(arg);
    }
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
    if (run.status == 0 && !run.out.empty() && run.out.back() != '\n') {
        return where + "output does not end with a newline: " +
               context(run.out, run.out.size() > 40 ? run.out.size() - 40 : 0);
    }
    return std::nullopt;
}

RoundTrip makeroundtrip(Bytes data) {
    Cursor c(data);
    const std::uint8_t options = c.next();
    const std::uint8_t mode = c.next();
    RoundTrip trip;
    std::vector<std::string>& v = trip.veldraargs;
    if (options & 1) v.emplace_back("-capon");
    if (options & 2) v.emplace_back("-vvoice");
    if (options & 4) v.emplace_back("-norm");
    if (options & 8) {
        v.emplace_back("-seox");
        trip.passedhead = "//seox";  // not oskant's own option: it passes the line on
    }
    // Not with seox: its letter fragments "k_", "p_" and "s_" are a letter and that delimiter.
    if ((options & 16) != 0 && (options & 8) == 0) v.emplace_back("-delim=_");
    if (options & 32) v.emplace_back("-nath=#");
    if (options & 64) {
        v.emplace_back("-wxon=>>");
        v.emplace_back("-wxoff=<<");
    }
    const bool dosv = (options & 128) != 0;
    if (dosv) {
        v.emplace_back("-dosv");
        trip.oskantargs.emplace_back("-dosv");
    }
    if (mode % 4 != 0) {
        trip.document = choicedocument(c, dosv);
        return trip;
    }
    // Otherwise a document of the shared generator, seeded by the rest of the bytes.
    std::seed_seq seed(c.rest().begin(), c.rest().end());
    std::mt19937 rng(seed);
    testsupport::DocumentShape shape;
    shape.dosv = dosv;
    shape.lines = 1 + mode / 4 % 24;
    shape.maxpieces = 1 + mode / 96 % 12;
    shape.crlf = (mode & 128) != 0;
    shape.everygaiji = false;
    trip.document = testsupport::makedocument(rng, shape);
    // The generator keeps "<ks:" out of each ASCII piece, but two pieces in a row can still
    // join into one.
    dropksescapes(trip.document, 0);
    return trip;
}

std::optional<std::string> checkroundtrip(const RoundTrip& trip) {
    const std::string where =
        "veldra [" + joined(trip.veldraargs) + "], oskant [" + joined(trip.oskantargs) + "]: ";
    const FilterRun roman = runcore(Filter::veldra, trip.veldraargs, trip.document);
    if (roman.status != 0 || !roman.err.empty()) {
        return where + "veldra status " + std::to_string(roman.status) + ": " + shown(roman.err);
    }
    const FilterRun back = runcore(Filter::oskant, trip.oskantargs, roman.out);
    if (back.status != 0 || !back.err.empty()) {
        return where + "oskant status " + std::to_string(back.status) + ": " + shown(back.err);
    }
    const std::string result =
        trip.passedhead.empty() ? back.out : testsupport::dropheadline(back.out, trip.passedhead);
    if (result == trip.document) return std::nullopt;
    const std::size_t at = firstdifference(trip.document, result);
    const std::size_t line =
        std::count(trip.document.begin(), trip.document.begin() + static_cast<std::ptrdiff_t>(at),
                   '\n') +
        1;
    // veldra's form of that line: its head lines come first, and no text line starts with "//".
    std::size_t heads = 0;
    while (nthline(roman.out, heads).starts_with("//"))
        ++heads;
    return where + "round trip differs at byte " + std::to_string(at) + " (line " +
           std::to_string(line) + ")\n  sent: " + context(trip.document, at) +
           "\n  back: " + context(result, at) +
           "\n  line: " + shown(nthline(trip.document, line - 1)) +
           "\n  roman: " + shown(nthline(roman.out, heads + line - 1)) + "\n";
}

}  // namespace fuzzentry
