// Writes kovaconv's CP932 table from the C library's converter: every character of CP932 with
// its code, both ways, so that kovaconv maps text exactly as that converter does without
// needing it at run time.
//
//   cmake --build BUILD --target gen_cp932_table
//   BUILD/tools/gen_cp932_table > kovaconv/cp932_table.hpp
//
// The converter is asked about every kana byte, every pair of a lead and a trail byte, and every
// Unicode scalar value. It must be stateless and give one character for one code and at most
// two bytes for one character; the tool stops with a message where it does not.
#include <gnu/libc-version.h>
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/utf8.hpp"

namespace {

struct Pair {
    unsigned from;
    unsigned to;
};

[[noreturn]] void die(const char* what, unsigned value) {
    std::fprintf(stderr, "gen_cp932_table: %s (0x%X)\n", what, value);
    std::exit(1);
}

iconv_t open(const char* to, const char* from) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {  // NOLINT: iconv's own failure value
        std::fprintf(stderr, "gen_cp932_table: no converter from %s to %s: %s\n", from, to,
                     std::strerror(errno));
        std::exit(1);
    }
    return cd;
}

// Converts in whole; false when the converter refuses it or stops inside it.
bool convert(iconv_t cd, const std::string& in, std::string& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inp = const_cast<char*>(in.data());  // iconv does not write through it
    std::size_t inleft = in.size();
    std::array<char, 32> buf{};
    char* outp = buf.data();
    std::size_t outleft = buf.size();
    const std::size_t rc = iconv(cd, &inp, &inleft, &outp, &outleft);
    out.assign(buf.data(), buf.size() - outleft);
    return rc != static_cast<std::size_t>(-1) && inleft == 0;
}

std::string utf8(unsigned c) {
    std::array<char, 4> bytes{};
    return {bytes.data(), kova::pututf8(c, bytes.data())};
}

// The one character that s holds, or none.
bool onecharacter(const std::string& s, unsigned& c) {
    if (s.empty()) return false;
    const kova::Utf8Char u =
        kova::decodeutf8(reinterpret_cast<const unsigned char*>(s.data()), s.size());
    c = u.c;
    return u.fault == kova::Utf8Fault::none && u.size == s.size();
}

// Every code that CP932 reads as a character, ASCII aside.
std::vector<Pair> tounicode(iconv_t cd) {
    std::vector<Pair> pairs;
    std::string out;
    unsigned c = 0;
    for (unsigned b = 0x00; b <= 0xFF; ++b) {
        if (!convert(cd, std::string(1, static_cast<char>(b)), out)) continue;
        if (!onecharacter(out, c) || c > 0xFFFF) die("a byte reads as no single character", b);
        if (b < 0x80 && c != b) die("an ASCII byte reads as another character", b);
        if (b >= 0x80) pairs.push_back({b, c});
    }
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        if (convert(cd, std::string(1, static_cast<char>(lead)), out)) continue;  // no lead
        for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
            const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            if (!convert(cd, code, out)) continue;
            const unsigned both = lead << 8 | trail;
            if (!onecharacter(out, c) || c > 0xFFFF)
                die("a code reads as no single character", both);
            pairs.push_back({both, c});
        }
    }
    return pairs;
}

struct FromUnicode {
    std::vector<Pair> pairs;    // character, code that reads back as it
    std::vector<Pair> bestfit;  // character, code that reads back as another character
    std::vector<std::array<unsigned, 2>> dropped;  // taken without a code written for them
};

FromUnicode fromunicode(iconv_t cd, const std::vector<Pair>& to) {
    FromUnicode from;
    std::string out;
    for (unsigned c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (!convert(cd, utf8(c), out)) continue;
        if (out.empty()) {
            if (!from.dropped.empty() && from.dropped.back()[1] + 1 == c) {
                from.dropped.back()[1] = c;
            } else {
                from.dropped.push_back({c, c});
            }
            continue;
        }
        if (out.size() > 2) die("a character takes more than two bytes", c);
        const auto b0 = static_cast<unsigned char>(out[0]);
        const unsigned code = out.size() == 1 ? b0 : b0 << 8 | static_cast<unsigned char>(out[1]);
        if (c < 0x80) {
            if (code != c) die("an ASCII character takes another code", c);
            continue;
        }
        if (c > 0xFFFF) die("a character beyond the BMP has a code", c);
        bool roundtrip = false;
        for (const Pair& p : to)
            roundtrip = roundtrip || (p.from == code && p.to == c);
        (roundtrip ? from.pairs : from.bestfit).push_back({c, code});
    }
    return from;
}

void printpairs(const std::vector<Pair>& pairs, const char* format) {
    std::printf("    // clang-format off\n");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        std::printf(i % 5 == 0 ? "    " : " ");
        std::printf(format, pairs[i].from, pairs[i].to);
        if (i % 5 == 4 || i + 1 == pairs.size()) std::printf("\n");
    }
    std::printf("    // clang-format on\n");
}

}  // namespace

int main() {
    const char* name = "CP932";
    const iconv_t forward = open("UTF-8", name);
    const iconv_t backward = open(name, "UTF-8");
    const std::vector<Pair> to = tounicode(forward);
    const FromUnicode from = fromunicode(backward, to);

    std::printf(
        "// CP932 both ways, as the converter of GNU C Library %s maps it (\"%s\"): written by\n"
        "// tools/gen_cp932_table, which asks that converter about every code and every "
        "character.\n"
        "// Make it anew with the tool; do not edit it by hand.\n"
        "#pragma once\n\n"
        "#include <array>\n"
        "#include <cstdint>\n\n"
        "namespace kovaconv::cp932 {\n\n"
        "struct Pair {\n"
        "    std::uint16_t from;\n"
        "    std::uint16_t to;\n"
        "};\n\n"
        "struct Range {\n"
        "    char32_t first;\n"
        "    char32_t last;\n"
        "};\n\n",
        gnu_get_libc_version(), name);
    std::printf(
        "// Every code that reads as a character, ASCII aside, in code order: a kana byte, or a "
        "lead\n"
        "// byte high and a trail byte low; and the character it reads as. The user area F040 "
        "to\n"
        "// F9FC reads as the Private Use Area from U+E000.\n"
        "inline constexpr std::array<Pair, %zu> ToUnicode{{\n",
        to.size());
    printpairs(to, "{0x%04X, 0x%04X},");
    std::printf("}};\n\n");
    std::printf(
        "// Every character that has a code, ASCII aside, in character order, and the code "
        "written\n"
        "// for it, which reads back as that character (below 0x100 a single byte). Where CP932 "
        "holds\n"
        "// a character twice, this is the code the converter writes.\n"
        "inline constexpr std::array<Pair, %zu> FromUnicode{{\n",
        from.pairs.size());
    printpairs(from.pairs, "{0x%04X, 0x%04X},");
    std::printf("}};\n\n");
    std::printf(
        "// Characters that CP932 lacks, written by best fit as the code of a twin, which reads "
        "back\n"
        "// as that twin.\n"
        "inline constexpr std::array<Pair, %zu> BestFit{{\n",
        from.bestfit.size());
    for (const Pair& p : from.bestfit) {
        unsigned twin = p.to;
        for (const Pair& t : to) {
            if (t.from == p.to) twin = t.to;
        }
        std::printf("    {0x%04X, 0x%04X},  // %s as U+%04X (%s)\n", p.from, p.to,
                    utf8(p.from).c_str(), twin, utf8(twin).c_str());
    }
    std::printf("}};\n\n");
    std::printf(
        "// Characters that the converter takes without writing anything for them.\n"
        "inline constexpr std::array<Range, %zu> Dropped{{\n",
        from.dropped.size());
    for (const auto& r : from.dropped)
        std::printf("    {0x%X, 0x%X},\n", r[0], r[1]);
    std::printf("}};\n\n}  // namespace kovaconv::cp932\n");
    iconv_close(forward);
    iconv_close(backward);
    return 0;
}
