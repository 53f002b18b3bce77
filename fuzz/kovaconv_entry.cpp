/*
 * Draws one conversion from raw bytes, checks it in several ways and returns the first
 * disagreement as text. The run fed in pieces is compared with the run fed whole, then come the
 * guess, the plain reference and a run of the output through the opposite direction. The order
 * matters: the guess settles which layout the reference and the way back are given. Each run
 * builds its own source and sinks.
 */
#include "fuzz/kovaconv_entry.hpp"

#include <string_view>
#include <vector>

#include "kovaconv/byte_input.hpp"
#include "kovaconv/kovaconv.hpp"
#include "kovaconv/layout_guess.hpp"
#include "tests/support/kovaconv_reference.hpp"
#include "tests/support/piece_source.hpp"

namespace fuzzentry {
namespace {

// The comparison covers output, messages and status together, so a difference in one of them is
// enough for a fault.
struct Run {
    std::string out;
    std::string err;
    int status = -1;
    bool operator==(const Run&) const = default;
};

Run run(const std::vector<std::string_view>& args, std::string_view input, std::size_t piece) {
    testsupport::PieceSource in(input, piece);
    kova::StringSink out;
    kova::StringSink err;
    const int status = kovaconv::runkovaconv(args, in, out, err);
    return {out.text, err.text, status};
}

// Checks the value of each sequence as well as its shape: EA B0 80 builds up 0xA, 0x2B0 and then
// U+AC00. Empty text is valid.
bool validutf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t size = 0;
        char32_t c = 0;
        // C0 and C1 could only begin overlong forms, and F5 upwards only values past U+10FFFF, so
        // they fall to the last branch along with stray continuation bytes.
        if (b < 0x80) {
            size = 1, c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            size = 2, c = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            size = 3, c = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            size = 4, c = b & 0x07u;
        } else {
            return false;
        }
        // The loop below reads s[i + k] unchecked, so a sequence cut off by the end has to fail
        // here.
        if (i + size > s.size()) return false;
        for (std::size_t k = 1; k < size; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            c = c << 6 | (t & 0x3Fu);
        }
        // The smallest value that needs this length: E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong.
        const char32_t least = size == 2 ? 0x80 : size == 3 ? 0x800 : size == 4 ? 0x10000 : 0;
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += size;
    }
    return true;
}

std::string describe(const char* what, const Run& a, const Run& b) {
    // Only the first 200 bytes of each output are printed, so outputs that differ later look alike
    // here.
    return std::string(what) + ": status " + std::to_string(a.status) + " against " +
           std::to_string(b.status) + ", err \"" + shown(a.err) + "\" against \"" + shown(b.err) +
           "\", out \"" + shown(a.out.substr(0, 200)) + "\" against \"" +
           shown(b.out.substr(0, 200)) + "\"";
}

kovaconv::TextGuess guess(std::string_view input, std::size_t piece) {
    testsupport::PieceSource source(input, piece);
    kovaconv::ByteInput in(source);
    return kovaconv::guesstext(in);
}

}  // namespace

std::optional<std::string> checkkovaconv(Bytes data) {
    if (data.size() < 2) return std::nullopt;
    const unsigned flags = data[0];
    const bool reverse = (flags & 1) != 0;
    const bool replace = (flags & 2) != 0;
    // Values 0 and 3 both leave the layout open. Flags of 0x09 give -reverse with --dosv.
    const unsigned layout = flags >> 2 & 3;  // 1: PC-98, 2: DOS/V, else found
    const std::size_t piece = data[1] == 0 ? std::string_view::npos : data[1];
    const std::string_view input(reinterpret_cast<const char*>(data.data()) + 2, data.size() - 2);

    std::vector<std::string_view> args;
    if (reverse) args.push_back("-reverse");
    if (replace) args.push_back("-replace");
    if (layout == 1) args.push_back("-pc98");
    if (layout == 2) args.push_back("--dosv");
    const Run got = run(args, input, piece);
    const Run whole = run(args, input, std::string_view::npos);
    if (!(got == whole)) {
        return describe(("pieces of " + std::to_string(piece) + " differ").c_str(), got, whole);
    }

    // The guess reads the text the same in whatever pieces it comes, and in one buffer.
    const kovaconv::TextGuess g = guess(input, piece);
    const kovaconv::TextGuess w = guess(input, std::string_view::npos);
    if (g.kind() != w.kind() || g.dosv() != w.dosv() || g.kind() != kovaconv::guesskind(input)) {
        return "the guess differs in pieces of " + std::to_string(piece);
    }
    const std::string said = run({"--guess"}, input, piece).out;
    if (said != "-: " + std::string(kovaconv::kindname(g.kind())) + "\n") {
        return "--guess printed \"" + shown(said) + "\"";
    }

    // The layout as the run took it: given, found, or PC-98 towards KOVA text.
    bool dosv = layout == 2;
    if (!reverse && layout != 1 && layout != 2) {
        if (g.kind() == kovaconv::TextKind::utf8 || g.kind() == kovaconv::TextKind::euckr) {
            // Refused as a whole, with nothing written.
            if (got.status != 1 || !got.out.empty() ||
                got.err.find(": the text ") == std::string::npos) {
                return describe("UTF-8 or EUC-KR text was not refused", got, got);
            }
            return std::nullopt;
        }
        dosv = g.dosv();
    }
    testsupport::ReferenceRun ref = testsupport::referencekovaconv(input, reverse, dosv, replace);
    // Bad UTF-8 that reads as KOVA text has a hint after its first message.
    if (reverse && !ref.err.empty() &&
        (g.kind() == kovaconv::TextKind::pc98 || g.kind() == kovaconv::TextKind::dosv)) {
        // Standard error is compared byte for byte, so this line has to match the program's hint
        // exactly.
        ref.err += "kovaconv: -: (it reads as KOVA text: leave out -reverse)\n";
    }
    const Run want{ref.out, ref.err, ref.status};
    if (!(got == want)) return describe("the run differs from the reference", got, want);

    if (!reverse && !validutf8(got.out)) return "output towards UTF-8 is no valid UTF-8";
    // What one direction writes, the other takes without a refusal.
    std::vector<std::string_view> other{dosv ? "-dosv" : "-pc98"};
    if (!reverse) other.push_back("-reverse");
    // This also holds for a run that stopped at bad input: what it wrote before stopping must
    // still convert.
    const Run again = run(other, got.out, piece);
    if (again.status != 0 || !again.err.empty()) {
        return describe("the other direction refuses the output", again, got);
    }
    return std::nullopt;
}

}  // namespace fuzzentry
