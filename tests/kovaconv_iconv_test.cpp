// Text that holds no gaiji comes out as the iconv command gives it, on a corpus made here from
// every code the converter knows; and KOVA text goes to UTF-8 and back byte for byte when it is
// canonical: gaiji of the layout, ASCII, kana, and the CP932 codes that the converter gives back
// as they were (not the NEC duplicates and the NEC-selected IBM rows, which come back as the
// IBM codes).
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/kova.hpp"
#include "tests/kovaconv_run.hpp"
#include "tests/support/run_program.hpp"

namespace {

using kovaconvtest::code2;
using kovaconvtest::firstdifference;
using kovaconvtest::run;

struct Codes {
    std::vector<std::string> known;      // every character CP932 has, ASCII controls aside
    std::vector<std::string> canonical;  // those that come back from UTF-8 unchanged
};

// Converts s whole with cd; false when the converter refuses any of it.
bool convert(iconv_t cd, const std::string& s, std::string& out) {
    char* in = const_cast<char*>(s.data());
    std::size_t inleft = s.size();
    char buf[16];
    char* o = buf;
    std::size_t outleft = sizeof buf;
    const bool ok =
        iconv(cd, &in, &inleft, &o, &outleft) != static_cast<std::size_t>(-1) && inleft == 0;
    out.assign(buf, static_cast<std::size_t>(o - buf));
    return ok;
}

// Asks the C library's converter about every one- and two-byte sequence of Shift-JIS form.
const Codes& cp932codes() {
    static const Codes codes = [] {
        std::vector<std::string> candidates;
        for (unsigned b = 0x20; b <= 0x7E; ++b)
            candidates.emplace_back(1, static_cast<char>(b));
        for (unsigned b = 0xA1; b <= 0xDF; ++b)
            candidates.emplace_back(1, static_cast<char>(b));
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (lead > 0x9F && lead < 0xE0) continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail != 0x7F) candidates.push_back(code2(lead << 8 | trail));
            }
        }
        iconv_t forward = iconv_open("UTF-8", "CP932");
        iconv_t back = iconv_open("CP932", "UTF-8");
        Codes c;
        for (const std::string& candidate : candidates) {
            std::string utf8;
            std::string again;
            if (!convert(forward, candidate, utf8)) continue;
            c.known.push_back(candidate);
            if (convert(back, utf8, again) && again == candidate) c.canonical.push_back(candidate);
        }
        iconv_close(forward);
        iconv_close(back);
        return c;
    }();
    return codes;
}

bool isgaiji(const std::string& c, bool dosv) {
    return c.size() == 2 && kova::gaijislot(static_cast<unsigned char>(c[0]),
                                            static_cast<unsigned char>(c[1]), dosv) >= 0;
}

// Lines of random pieces drawn from pool, some ending in CR LF, every code at least once.
std::string corpus(const std::vector<std::string>& pool, unsigned seed) {
    std::mt19937 rng(seed);
    std::string text;
    std::size_t next = 0;  // walks the pool so that nothing is left out
    while (next < pool.size()) {
        const unsigned pieces = 1 + rng() % 60;
        for (unsigned k = 0; k < pieces; ++k) {
            text +=
                rng() % 3 == 0 ? pool[rng() % pool.size()] : pool[next < pool.size() ? next++ : 0];
            if (rng() % 7 == 0) text += rng() % 2 == 0 ? " " : "abc, ";
        }
        text += rng() % 4 == 0 ? "\r\n" : "\n";
    }
    return text;
}

TEST(KovaconvIconv, NonGaijiTextAgreesWithTheIconvCommand) {
    const Codes& codes = cp932codes();
    ASSERT_GT(codes.known.size(), 7000u);  // the converter answered
    for (const bool dosv : {false, true}) {
        std::vector<std::string> pool;
        std::copy_if(codes.known.begin(), codes.known.end(), std::back_inserter(pool),
                     [dosv](const std::string& c) { return !isgaiji(c, dosv); });
        const std::string text = corpus(pool, dosv ? 2 : 1);
        const auto expected =
            testsupport::runprogram(ICONV_COMMAND, {"-f", "CP932", "-t", "UTF-8"}, text);
        ASSERT_EQ(expected.status, 0) << expected.err;
        const auto got = run({dosv ? "-dosv" : "-pc98"}, text);
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(firstdifference(got.out, expected.out), "") << "dosv " << dosv;
    }
}

TEST(KovaconvIconv, CanonicalTextGoesToUnicodeAndBackUnchanged) {
    const Codes& codes = cp932codes();
    for (const bool dosv : {false, true}) {
        std::vector<std::string> pool;
        std::copy_if(codes.canonical.begin(), codes.canonical.end(), std::back_inserter(pool),
                     [dosv](const std::string& c) { return !isgaiji(c, dosv); });
        for (int i = 0; i < kova::slotcount; ++i) {
            if (kova::SlotTable[static_cast<std::size_t>(i)].hangul == 0) continue;
            const kova::GaijiCode c = kova::slotcode(i);
            pool.push_back(code2(dosv ? c : kova::topc98(c)));
        }
        const std::string text = corpus(pool, dosv ? 4 : 3);
        const std::vector<std::string_view> args{"-dosv"};
        const std::vector<std::string_view> reverse{"-reverse", "-dosv"};
        const auto unicode = run(dosv ? args : std::vector<std::string_view>{"-pc98"}, text);
        ASSERT_EQ(unicode.status, 0) << unicode.err;
        const auto back =
            run(dosv ? reverse : std::vector<std::string_view>{"-reverse"}, unicode.out);
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(firstdifference(back.out, text), "") << "dosv " << dosv;
    }
}

}  // namespace
