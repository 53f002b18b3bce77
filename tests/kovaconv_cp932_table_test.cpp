// kovaconv's CP932 table against the C library's converter that it was made from, every code
// and every character, so that the checked-in table cannot drift from that converter unseen.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "kovaconv/cp932_map.hpp"
#include "kovaconv/cp932_table.hpp"
#include "tests/support/utf8_text.hpp"

namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    [[nodiscard]] bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // What the converter writes for in as a whole, or false when it refuses it.
    bool convert(const std::string& in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inp = const_cast<char*>(in.data());
        std::size_t inleft = in.size();
        char buf[16];
        char* outp = buf;
        std::size_t outleft = sizeof buf;
        const std::size_t rc = iconv(cd_, &inp, &inleft, &outp, &outleft);
        out.assign(buf, sizeof buf - outleft);
        return rc != static_cast<std::size_t>(-1) && inleft == 0;
    }

  private:
    iconv_t cd_;
};

// What the table says a code (one byte, or lead and trail) reads as, in UTF-8; false for none.
bool tabletounicode(const std::string& code, std::string& out) {
    const auto lead = static_cast<unsigned char>(code[0]);
    if (code.size() == 1 && lead < 0x80) {
        out = code;
        return true;
    }
    const char16_t c = code.size() == 1
                           ? kovaconv::cp932::SingleByte[lead]
                           : kovaconv::cp932::doublebyte(lead, static_cast<unsigned char>(code[1]));
    out = c == 0 ? "" : testsupport::utf8(c);
    return c != 0;
}

TEST(KovaconvCp932Table, EveryCodeReadsAsTheConverterReadsIt) {
    Converter cd("UTF-8", "CP932");
    ASSERT_TRUE(cd.ok());
    int characters = 0;
    for (unsigned lead = 0; lead <= 0xFF; ++lead) {
        std::string expected;
        std::string got;
        const std::string one(1, static_cast<char>(lead));
        const bool single = cd.convert(one, expected);
        ASSERT_EQ(tabletounicode(one, got), single) << std::hex << lead;
        if (single) {
            EXPECT_EQ(got, expected) << std::hex << lead;
            ++characters;
            continue;
        }
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            const std::string two{static_cast<char>(lead), static_cast<char>(trail)};
            const bool known = cd.convert(two, expected);
            ASSERT_EQ(tabletounicode(two, got), known) << std::hex << (lead << 8 | trail);
            EXPECT_EQ(got, expected) << std::hex << (lead << 8 | trail);
            characters += known ? 1 : 0;
        }
    }
    EXPECT_EQ(characters, 128 + static_cast<int>(kovaconv::cp932::ToUnicode.size()));
}

TEST(KovaconvCp932Table, EveryCharacterIsWrittenAsTheConverterWritesIt) {
    Converter cd("CP932", "UTF-8");
    ASSERT_TRUE(cd.ok());
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string expected;
        const bool known = cd.convert(testsupport::utf8(c), expected);
        const std::uint16_t code = kovaconv::cp932::codeof(c);
        const bool dropped = kovaconv::cp932::dropped(c);
        if (!known) {
            EXPECT_TRUE(code == 0 && !dropped) << std::hex << static_cast<unsigned>(c);
            continue;
        }
        std::string got;
        if (code >= 0x100) got += static_cast<char>(code >> 8);
        if (code != 0) got += static_cast<char>(code & 0xFF);
        EXPECT_EQ(got, expected) << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(dropped, expected.empty()) << std::hex << static_cast<unsigned>(c);
    }
    Converter ascii("CP932", "UTF-8");
    for (char32_t c = 0; c < 0x80; ++c) {
        std::string expected;
        ASSERT_TRUE(ascii.convert(std::string(1, static_cast<char>(c)), expected));
        EXPECT_EQ(expected, std::string(1, static_cast<char>(c)));
    }
}

// The characters that CP932 maps by best fit come back from CP932 as their twins; every other
// character that has a code reads back as itself.
TEST(KovaconvCp932Table, OnlyTheBestFitCharactersReadBackAsOthers) {
    std::u32string bestfit;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        const std::uint16_t code = kovaconv::cp932::codeof(c);
        if (code == 0) continue;
        const auto lead = static_cast<unsigned char>(code >> 8);
        const auto trail = static_cast<unsigned char>(code & 0xFF);
        char16_t back = kovaconv::cp932::doublebyte(lead, trail);
        if (code < 0x100) back = code < 0x80 ? trail : kovaconv::cp932::SingleByte[trail];
        if (back != c) bestfit += c;
    }
    EXPECT_EQ(bestfit, U"\u00A2\u00A3\u00A5\u00AC\u2014\u2016\u203E\u2212\u301C");
}

}  // namespace
