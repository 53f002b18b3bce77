// Every letter and syllable gaiji of both layouts to Unicode and back, against the golden dump
// in data/kovaconv_gaiji.dump: one line per gaiji per layout, "code layout character roman".
//
// The dump is compared, never rewritten, by the tests. To make it anew after a deliberate
// change of the slot table, run
//   KOVACONV_WRITE_DUMP=tests/data/kovaconv_gaiji.dump kovaconv_tests
//   --gtest_filter='KovaconvGaiji.*'
// which writes what kovaconv makes of every user-area code (the roman form from
// kova::gaijilookup); review the difference before checking it in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/kova.hpp"
#include "tests/kovaconv_run.hpp"

namespace {

using kovaconvtest::code2;
using kovaconvtest::lines;
using kovaconvtest::run;
using kovaconvtest::utf8;

struct Entry {
    unsigned code;
    std::string character;
    std::string roman;
};

struct Layout {
    const char* name;
    bool dosv;
    std::vector<std::string_view> args;
    std::vector<std::string_view> replaceargs;
    std::vector<std::string_view> reverseargs;
};

const std::vector<Layout> layouts{
    {"pc98", false, {"-pc98"}, {"-replace", "-pc98"}, {"-reverse"}},
    {"dosv", true, {"-dosv"}, {"-replace", "-dosv"}, {"-reverse", "-dosv"}},
};

constexpr bool istrail(unsigned t) {
    return t >= 0x40 && t <= 0xFC && t != 0x7F;
}

// Every double-byte code of the Shift-JIS user area and the rows below it that the two layouts
// use, one per line.
std::vector<unsigned> userareacodes() {
    std::vector<unsigned> codes;
    for (unsigned lead = 0xEB; lead <= 0xF9; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (istrail(trail)) codes.push_back(lead << 8 | trail);
        }
    }
    return codes;
}

std::string joined(const std::vector<unsigned>& codes) {
    std::string s;
    for (unsigned c : codes)
        s += code2(c) + "\n";
    return s;
}

bool ishangul(const std::string& s) {
    std::size_t pos = 0;
    if (s.size() != 3) return false;
    const char32_t c = kova::decodeutf8(s, pos);
    return kova::issyllable(c) || kova::isletterjamo(c);
}

std::map<std::string, std::vector<Entry>> readdump() {
    std::map<std::string, std::vector<Entry>> dump;
    std::ifstream f(KOVACONV_DUMP_PATH);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream fields(line);
        std::string code;
        std::string layout;
        Entry e;
        fields >> code >> layout >> e.character >> e.roman;
        e.code = static_cast<unsigned>(std::stoul(code, nullptr, 16));
        dump[layout].push_back(e);
    }
    return dump;
}

void writedump(const char* path) {
    std::ofstream f(path);
    const std::vector<unsigned> codes = userareacodes();
    for (const Layout& l : layouts) {
        const std::vector<std::string> out = lines(run(l.replaceargs, joined(codes)).out);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (!ishangul(out[i])) continue;
            const auto g = kova::gaijilookup(codes[i] >> 8, codes[i] & 0xFF, l.dosv);
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", codes[i]);
            f << hex << ' ' << l.name << ' ' << out[i] << ' ' << (g ? g->roman : "?") << '\n';
        }
    }
}

class KovaconvGaiji : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (const char* path = std::getenv("KOVACONV_WRITE_DUMP")) writedump(path);
        dump = readdump();
    }
    static std::map<std::string, std::vector<Entry>> dump;
};
std::map<std::string, std::vector<Entry>> KovaconvGaiji::dump;

TEST_F(KovaconvGaiji, DumpHoldsEveryGaijiOfBothLayouts) {
    for (const Layout& l : layouts) {
        ASSERT_EQ(dump[l.name].size(), 1852u) << l.name;
        std::size_t letters = 0;
        for (const Entry& e : dump[l.name]) {
            const auto g = kova::gaijilookup(e.code >> 8, e.code & 0xFF, l.dosv);
            ASSERT_TRUE(g.has_value()) << std::hex << e.code;
            EXPECT_EQ(g->roman, e.roman) << std::hex << e.code;
            std::size_t pos = 0;
            const char32_t c = kova::decodeutf8(e.character, pos);
            EXPECT_EQ(g->type == kova::letter, kova::isletterjamo(c)) << std::hex << e.code;
            if (kova::issyllable(c)) {
                EXPECT_EQ(kova::syllableroman(c).view(), e.roman);
            }
            if (g->type == kova::letter) ++letters;
        }
        EXPECT_EQ(letters, 51u) << l.name;
    }
}

TEST_F(KovaconvGaiji, EveryGaijiToUnicodeAndBack) {
    for (const Layout& l : layouts) {
        std::string kova;
        std::string unicode;
        for (const Entry& e : dump[l.name]) {
            kova += code2(e.code) + "\n";
            unicode += e.character + "\n";
        }
        const auto forward = run(l.args, kova);
        EXPECT_EQ(forward.status, 0) << forward.err;
        EXPECT_EQ(forward.out, unicode) << l.name;
        const auto back = run(l.reverseargs, unicode);
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, kova) << l.name;
    }
}

// Codes of the user area that are no gaiji in the layout come out as the CP932 converter maps
// the user area (F040 is U+E000, 188 codes to a lead byte) and go back to themselves; the rows
// below the user area that are no gaiji either are no CP932 characters at all.
TEST_F(KovaconvGaiji, OtherUserAreaCodesKeepTheirPlace) {
    const std::vector<unsigned> codes = userareacodes();
    for (const Layout& l : layouts) {
        std::map<unsigned, std::string> gaiji;
        for (const Entry& e : dump[l.name])
            gaiji[e.code] = e.character;
        const auto forward = run(l.replaceargs, joined(codes));
        const std::vector<std::string> out = lines(forward.out);
        ASSERT_EQ(out.size(), codes.size());
        std::string pua;
        std::string puacodes;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const unsigned lead = codes[i] >> 8;
            const unsigned trail = codes[i] & 0xFF;
            const auto g = gaiji.find(codes[i]);
            if (g != gaiji.end()) {
                EXPECT_EQ(out[i], g->second) << std::hex << codes[i];
            } else if (lead >= 0xF0) {
                const char32_t c = 0xE000 + (lead - 0xF0) * 188 + (trail - 0x40) - (trail > 0x7F);
                EXPECT_EQ(out[i], utf8(c)) << std::hex << codes[i];
                pua += utf8(c) + "\n";
                puacodes += code2(codes[i]) + "\n";
            } else if (lead == 0xED || lead == 0xEE) {
                EXPECT_EQ(out[i].size(), 3u) << std::hex << codes[i];  // the converter's kanji
                EXPECT_FALSE(ishangul(out[i])) << std::hex << codes[i];
            } else {
                EXPECT_EQ(out[i], "\xEF\xBF\xBD") << std::hex << codes[i];
            }
        }
        EXPECT_EQ(run(l.reverseargs, pua).out, puacodes) << l.name;
    }
}

}  // namespace
