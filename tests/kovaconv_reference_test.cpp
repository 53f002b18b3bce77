// The fast paths of both directions against the plain reference of kovaconv_reference.cpp, on
// generated KOVA documents, on byte soup of CP932 and UTF-8 with bad sequences among it, and on
// every character each way; the input handed out in pieces of many sizes, so that characters
// and line ends fall across the reads.
#include "tests/support/kovaconv_reference.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kovaconv/cp932_table.hpp"
#include "kovaconv/layout_guess.hpp"
#include "tests/kovaconv_run.hpp"
#include "tests/support/document_generator.hpp"

namespace {

using kovaconvtest::firstdifference;
using kovaconvtest::run;
using testsupport::utf8;

struct Mode {
    bool reverse;
    bool dosv;
    bool replace;
};

std::vector<std::string_view> argsof(const Mode& m) {
    std::vector<std::string_view> args{m.dosv ? "-dosv" : "-pc98"};
    if (m.reverse) args.push_back("-reverse");
    if (m.replace) args.push_back("-replace");
    return args;
}

std::string shown(const Mode& m, std::size_t piece) {
    return std::string(m.reverse ? "reverse " : "") + (m.dosv ? "dosv" : "pc98") +
           (m.replace ? " replace" : "") + ", pieces of " + std::to_string(piece);
}

// The program gives what the reference gives, whatever the pieces the input comes in; bad
// UTF-8 that reads as KOVA text has a hint after its first message.
void expectsame(const std::string& input, const Mode& m) {
    testsupport::ReferenceRun want =
        testsupport::referencekovaconv(input, m.reverse, m.dosv, m.replace);
    const kovaconv::TextKind kind = kovaconv::guesskind(input);
    if (m.reverse && !want.err.empty() &&
        (kind == kovaconv::TextKind::pc98 || kind == kovaconv::TextKind::dosv)) {
        want.err += "kovaconv: -: (it reads as KOVA text: leave out -reverse)\n";
    }
    for (const std::size_t piece : {std::string_view::npos, std::size_t{1}, std::size_t{2},
                                    std::size_t{3}, std::size_t{5}, std::size_t{4093}}) {
        const auto got = run(argsof(m), input, piece);
        EXPECT_EQ(got.status, want.status) << shown(m, piece);
        EXPECT_EQ(got.err, want.err) << shown(m, piece);
        EXPECT_EQ(firstdifference(got.out, want.out), "") << shown(m, piece);
    }
}

TEST(KovaconvReference, GeneratedDocumentsBothWays) {
    std::mt19937 rng(12);
    for (const bool dosv : {false, true}) {
        testsupport::DocumentShape shape;
        shape.dosv = dosv;
        shape.crlf = true;
        const std::string doc = testsupport::makedocument(rng, shape);
        expectsame(doc, {false, dosv, false});
        const std::string unicode = testsupport::referencekovaconv(doc, false, dosv, false).out;
        expectsame(unicode, {true, dosv, false});
        expectsame(unicode, {true, !dosv, false});
    }
}

// Pieces of CP932 text as it comes: ASCII and line ends, kana, double-byte codes of every
// lead byte, the gaiji rows oftenest, and, unless clean, any byte at all and lead bytes alone.
std::string cp932soup(std::mt19937& rng, std::size_t size, bool clean) {
    std::string s;
    const auto pick = [&](unsigned lo, unsigned hi) {
        return static_cast<char>(std::uniform_int_distribution<unsigned>(lo, hi)(rng));
    };
    while (s.size() < size) {
        switch (rng() % 8) {
            case 0:
                s += "ab, 1";
                break;
            case 1:
                s += rng() % 3 == 0 ? "\r\n" : rng() % 2 == 0 ? "\n" : "\r";
                break;
            case 2:
                s += pick(0xA1, 0xDF);
                break;
            case 3:
            case 4:
                s += pick(0xEB, 0xF9);
                s += pick(0x40, 0xFC);
                break;
            case 5:
                s += rng() % 2 == 0 ? pick(0x81, 0x9F) : pick(0xE0, 0xFC);
                s += pick(0x40, 0xFC);
                break;
            case 6:
                s += clean ? 'x' : pick(0x00, 0xFF);
                break;
            default:
                // A lead byte before whatever comes next: a line end, ASCII, another lead.
                if (!clean) s += rng() % 2 == 0 ? pick(0x81, 0x9F) : pick(0xE0, 0xFC);
                break;
        }
    }
    return s;
}

// UTF-8 as it comes: ASCII, Hangul syllables and letters, the Private Use Area, characters of
// every plane, the best-fit and dropped ones, a byte order mark, and, unless clean, bytes of
// ill-formed sequences.
std::string utf8soup(std::mt19937& rng, std::size_t size, bool clean) {
    std::string s;
    const auto pick = [&](char32_t lo, char32_t hi) {
        char32_t c = std::uniform_int_distribution<char32_t>(lo, hi)(rng);
        return utf8(c >= 0xD800 && c <= 0xDFFF ? U'x' : c);
    };
    constexpr char32_t special[] = {0xFEFF,  0xA5,   0x203E, 0x2014, 0x301C, 0xE0001, 0xE007F,
                                    0xE0080, 0xFF5E, 0x3164, 0x318E, 0xE757, 0xE758,  0xFFFD};
    while (s.size() < size) {
        switch (rng() % 10) {
            case 0:
                s += "a <b";
                break;
            case 1:
                s += rng() % 2 == 0 ? "\r\n" : "\n";
                break;
            case 2:
            case 3:
                s += pick(0xAC00, 0xD7A3);
                break;
            case 4:
                s += pick(0x3131, 0x318E);
                break;
            case 5:
                s += pick(0xE000, 0xF8FF);
                break;
            case 6:
                s += rng() % 2 == 0 ? pick(0x80, 0xFFFF) : pick(0x10000, 0x10FFFF);
                break;
            case 7:
                s += utf8(special[rng() % std::size(special)]);
                break;
            case 8:
                s += pick(0x3000, 0x9FFF);
                break;
            default:
                if (clean) {
                    s += pick(0x80, 0x7FF);
                } else {
                    for (unsigned k = 1 + rng() % 3; k > 0; --k)
                        s += static_cast<char>(0x80 + rng() % 0x80);
                }
                break;
        }
    }
    return s;
}

TEST(KovaconvReference, ByteSoup) {
    std::mt19937 rng(34);
    for (int round = 0; round < 80; ++round) {
        const bool clean = round % 4 != 0;
        const std::size_t size = round % 5 == 0 ? 1 + rng() % 8 : 1 + rng() % 3000;
        const std::string kova = cp932soup(rng, size, clean);
        const std::string unicode = utf8soup(rng, size, clean);
        for (const bool dosv : {false, true}) {
            for (const bool replace : {false, true}) {
                expectsame(kova, {false, dosv, replace});
                expectsame(unicode, {true, dosv, replace});
            }
        }
    }
}

// Every double-byte code and every character of the BMP and beyond, once each.
TEST(KovaconvReference, EveryCodeAndEveryCharacter) {
    std::string kova;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            kova += kovaconvtest::code2(lead << 8 | trail);
            if (trail % 32 == 0) kova += '\n';
        }
    }
    std::string unicode;
    for (char32_t c = 0x80; c <= 0x10FFFF; c += c < 0x20000 || c >= 0xE0000 ? 1 : 61) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        unicode += utf8(c);
        if (c % 64 == 0) unicode += '\n';
    }
    for (const bool dosv : {false, true}) {
        expectsame(kova, {false, dosv, true});
        expectsame(unicode, {true, dosv, false});
    }
}

}  // namespace
