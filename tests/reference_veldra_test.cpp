// veldra held against its plain reference (tests/reference/): the same exit status, standard
// output and standard error, byte for byte, on the case tables, on generated documents under many
// settings, and on random bytes with option lines, long lines, NUL bytes and CR LF.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/reference/veldra_reference.hpp"
#include "tests/support/document_generator.hpp"
#include "tests/support/round_trip.hpp"
#include "tests/veldra_cases.hpp"

namespace {

using testsupport::shown;

// The first place where two texts differ, with a little of what stands before it.
std::string difference(std::string_view what, std::string_view program,
                       std::string_view reference) {
    const auto [p, r] =
        std::mismatch(program.begin(), program.end(), reference.begin(), reference.end());
    const auto at = static_cast<std::size_t>(p - program.begin());
    const std::size_t from = at > 60 ? at - 60 : 0;
    return std::string{what} + " differs at byte " + std::to_string(at) + " after \"" +
           shown(program.substr(from, at - from)) + "\": program \"" +
           shown(program.substr(at, 60)) + "\", reference \"" + shown(reference.substr(at, 60)) +
           "\"\n";
}

std::string describe(const std::vector<std::string>& args, std::string_view input) {
    std::string s = "veldra";
    for (const std::string& a : args)
        s += " '" + shown(a) + "'";
    s += " on \"" + shown(input.substr(0, 300)) + (input.size() > 300 ? "\"...\n" : "\"\n");
    return s;
}

// Empty when the program and the reference agree on everything; else what differs.
std::string compare(const std::vector<std::string>& args, std::string_view input) {
    const testsupport::FilterRun program = testsupport::runveldra(args, input);
    const reference::Run ref = reference::referenceveldra(args, input);
    std::string found;
    if (program.status != ref.status) {
        found += "status: program " + std::to_string(program.status) + ", reference " +
                 std::to_string(ref.status) + "\n";
    }
    if (program.out != ref.out) found += difference("output", program.out, ref.out);
    if (program.err != ref.err) found += difference("errors", program.err, ref.err);
    return found.empty() ? found : describe(args, input) + found;
}

// The reference gives what the tables say, and the program what the reference gives.
TEST(VeldraReference, CaseTables) {
    for (const auto* table : {&veldratest::romanisercases, &veldratest::emittercases,
                              &veldratest::clicases, &veldratest::noticecases}) {
        for (const veldratest::Case& c : *table) {
            SCOPED_TRACE(c.name);
            const std::string input = veldratest::expand(c.input);
            const reference::Run ref = reference::referenceveldra(c.args, input);
            EXPECT_EQ(ref.out, veldratest::expand(c.out));
            EXPECT_EQ(ref.err, c.err);
            EXPECT_EQ(ref.status, c.status);
            EXPECT_EQ(compare(c.args, input), "");
        }
    }
}

// Cases where the reference's rules meet each other, checked against outputs worked out by
// hand, so that the reference cannot drift along with the program.
TEST(VeldraReference, WorkedCases) {
    struct Worked {
        std::vector<std::string> args;
        std::string input;  // gaiji notation
        std::string out;    // gaiji notation
        std::string err = {};
        int status = 0;
    };
    const std::vector<Worked> cases{
        // An untranslated line is one plain piece: a blank or a full stop in it breaks the
        // voicing after it, as any plain piece's would.
        {{"-optthru"}, "{ka}\n//kw\n{ta}\n", "ka\n//kw\nda\n"},
        {{"-optthru"}, "{ka}\n//kw x\n{ta}\n", "ka\n//kw x\nta\n"},
        {{"-vvoice", "-optthru"}, "{ka}\n//kw x\n{ta}\n", "ka\n//kw x\nda\n"},
        {{"-vvoice"}, "{ka}\n//notra\n{ka}.\n//trans\n{ta}\n", "ka\n//notra\n{ka}.\n//trans\nta\n"},
        {{"-vvoice"}, "{ka}\n//notra\n{ka}\n//trans\n{ta}\n", "ka\n//notra\n{ka}\n//trans\nda\n"},
        // A dropped option line breaks nothing.
        {{}, "{ka}\n//q\n{ta}\n", "ka\nda\n"},
        // A lead byte with an ascii trail byte that breaks the voicing.
        {{}, "{ka}\x88.{ta}\n", "ka\x88.ta\n"},
        // The WX-on mark in framed text closes the frame and stands again.
        {{"-wxon=>>", "-wxoff=<<"}, "x>>>y\n", "//wxon >>\n//wxoff <<\n<<x>>>><<>y>>\n"},
        // The KS break-up, also in the piece before a WX-on mark inside the text.
        {{}, "<ks:]<ks:\n", "[<][ks:]][<][ks:]\n"},
        // The owed WX-on mark comes before the line's own text, even before blanks.
        {{}, "//outwx\n  a\n", "//outwx\n]  [a]\n"},
        // The prefix that ends ascii text before a run, also when the run opens later.
        {{"-nath=#"}, "#{ka}# {ka}\n", "//nath #\n[#]ka# ka\n"},
        // Debug 3 traces every mark set, option lines included.
        {{"-debug3"}, "//kson =ab\n", "//kson =ab\n", "debug3: //opt kson: ab\n"},
        // The line counter of the message counts option lines.
        {{},
         "//q\n//wxoff 12345678901234567890\n",
         "",
         "line #00002, parameter too long: \"//opt wxoff 12345678901234567890.. \"\n",
         1},
    };
    for (const Worked& c : cases) {
        const std::string input = veldratest::expand(c.input);
        SCOPED_TRACE(describe(c.args, input));
        const reference::Run ref = reference::referenceveldra(c.args, input);
        EXPECT_EQ(ref.out, veldratest::expand(c.out));
        EXPECT_EQ(ref.err, c.err);
        EXPECT_EQ(ref.status, c.status);
        EXPECT_EQ(compare(c.args, input), "");
    }
}

// The documents of the round-trip tests: settings from every value the parameters take, option
// lines of every keyword, the pieces that the frames are about.
TEST(VeldraReference, RoundTripDocuments) {
    for (unsigned seed = 1; seed <= 600; ++seed) {
        std::mt19937 rng(seed);
        testsupport::Choices choices(rng);
        const testsupport::RoundTripCase c = testsupport::makeroundtrip(choices, 40);
        ASSERT_EQ(compare(c.veldraargs, c.document), "") << "seed " << seed;
    }
}

// Documents of every gaiji among ASCII, kanji and katakana, under a spread of settings.
TEST(VeldraReference, GeneratedDocuments) {
    const std::vector<std::vector<std::string>> optionsets{
        {},
        {"-capon"},
        {"-vvoice"},
        {"-norm"},
        {"-seox"},
        {"-dosv"},
        {"-delim=_", "-nath=#"},
        {"-wxon=>>", "-wxoff=<<"},
        {"-capon", "-vvoice", "-seox"},
        {"-norm", "-capon", "-nath=x"},
        {"-delim", "-nath=0"},
        {"-delim==", "-nath=="},
        {"-wxon", "-wxoff"},
        {"-wxon=]", "-wxoff=]"},
        {"-wxon=<ks", "-wxoff=:"},
        {"-wxon=:0"},
        {"-wxoff=<", "-wxon=k"},
        {"-delim=*", "-nath=-"},
        {"-delim=<", "-seox", "-nath=_"},
        {"-optthru", "-notra"},
        {"-optrm", "-capon"},
        {"-wxon=]]]]]]]]]]]]]]]]]]]", "-wxoff=[[[[[[[[[[[[[[[[[[["},
    };
    for (const std::vector<std::string>& args : optionsets) {
        const bool dosv = std::find(args.begin(), args.end(), "-dosv") != args.end();
        for (unsigned seed = 1; seed <= 4; ++seed) {
            std::mt19937 rng(seed);
            testsupport::DocumentShape shape;
            shape.dosv = dosv;
            shape.lines = 150;
            shape.crlf = seed % 2 == 0;
            shape.everygaiji = seed == 1;
            const std::string document = testsupport::makedocument(rng, shape);
            ASSERT_EQ(compare(args, document), "") << "seed " << seed;
        }
    }
}

// Documents of lines of one character each, in random order so that each line meets every kind
// of line before it: every ASCII byte but the newline (a carriage return among them, which is a
// line end), every gaiji of the layout, a double-byte character that is none, empty lines; then
// a line of UTF-8 Hangul, whose notice tells whether every line was counted; under settings that
// change the classes of single bytes.
TEST(VeldraReference, OneCharacterLines) {
    const std::vector<std::vector<std::string>> optionsets{
        {},
        {"-capon", "-vvoice"},
        {"-dosv", "-seox"},
        {"-delim=_", "-nath=#"},
        {"-delim=.", "-nath=a"},
        {"-wxon=<", "-wxoff=>"},
        {"-wxon=k", "-wxoff=0"},
        {"-wxon", "-wxoff"},
        {"-norm", "-wxon=]]", "-wxoff=[["},
    };
    for (const std::vector<std::string>& args : optionsets) {
        const bool dosv = std::find(args.begin(), args.end(), "-dosv") != args.end();
        std::vector<std::string> lines{"", "\n", "\x88\x9f"};
        for (unsigned b = 1; b < 0x80; ++b) {
            if (b != '\n') lines.emplace_back(1, static_cast<char>(b));
        }
        for (const std::uint16_t code : testsupport::allgaiji(dosv))
            lines.push_back({static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::mt19937 rng(seed);
            std::string document;
            for (int copy = 0; copy < 3; ++copy) {
                std::shuffle(lines.begin(), lines.end(), rng);
                for (const std::string& line : lines)
                    document += line + "\n";
            }
            // A notice that gives its line's number, which counts every line before it.
            document += "\xED\x95\x9C\xEA\xB5\xAD\n";
            ASSERT_EQ(compare(args, document), "") << "seed " << seed;
        }
    }
}

// Random documents of bytes of every kind: lines of any bytes, lines of the bytes that the rules
// are about, option lines of every keyword with parameters of any kind, lines near the length
// limit, NUL bytes, CR LF and a last line without newline; under arguments drawn from every
// option.
class Soup {
  public:
    explicit Soup(unsigned seed)
        : rng_(seed), pc98_(testsupport::allgaiji(false)), dosv_(testsupport::allgaiji(true)) {}

    std::vector<std::string> args() {
        static const std::vector<std::string> options{"-kw",
                                                      "-jh",
                                                      "-an",
                                                      "-kh",
                                                      "-capon",
                                                      "-capoff",
                                                      "-jnew",
                                                      "-dump",
                                                      "-q",
                                                      "-jold",
                                                      "-vtrig",
                                                      "-ntrig",
                                                      "-vvoice",
                                                      "-nvoice",
                                                      "-norm",
                                                      "-seox",
                                                      "-dosv",
                                                      "-notra",
                                                      "-trans",
                                                      "-inwx",
                                                      "-outwx",
                                                      "-optrm",
                                                      "-optdft",
                                                      "-optthru",
                                                      "-delim",
                                                      "-delim=_",
                                                      "-delim==",
                                                      "-delim=a",
                                                      "-delim=*",
                                                      "-delim=<",
                                                      "-nath=#",
                                                      "-nath=-",
                                                      "-nath=0",
                                                      "-nath=_",
                                                      "-nath",
                                                      "-wxon=>>",
                                                      "-wxoff=<<",
                                                      "-wxon",
                                                      "-wxoff",
                                                      "-wxon=[",
                                                      "-wxoff=]",
                                                      "-wxon=a",
                                                      "-wxoff=-",
                                                      "-wxon=:0",
                                                      "-wxon=<ks",
                                                      "-wxoff=<",
                                                      "-wxon=]]]]]]]]]]]]]]]]]]]",
                                                      "-kson=<<",
                                                      "-ksoff=>>",
                                                      "//capon",
                                                      "-",
                                                      "//",
                                                      "-silent",
                                                      "-debug3",
                                                      "-debug 2",
                                                      "-debug9",
                                                      "-CAPON",
                                                      "-DosvKova",
                                                      "-quiet",
                                                      "-?",
                                                      "--help",
                                                      "--version",
                                                      "-hello",
                                                      "file",
                                                      "-wxon=12345678901234567890"};
        std::vector<std::string> a;
        const unsigned n = pick(6);
        for (unsigned i = 0; i < n; ++i) {
            // The options that end the run at once come seldom.
            std::string o = options[pick(static_cast<unsigned>(options.size()))];
            const bool ends = o == "-?" || o == "--help" || o == "--version" || o == "-hello" ||
                              o == "file" || o == "-nath" || o == "-debug9" || o.size() > 25;
            if (ends && pick(8) != 0) o = "-q";
            a.push_back(o);
        }
        return a;
    }

    std::string document() {
        std::string d;
        const unsigned lines = pick(30);
        for (unsigned i = 0; i < lines; ++i) {
            d += line();
            d += pick(4) == 0 ? "\r\n" : "\n";
        }
        if (pick(3) == 0) d += line();  // a last line without newline
        return d;
    }

    // A document of some hundred kilobytes without NUL bytes or lines over the limit, in which
    // long lines put the line ends at every place of the line reader's blocks; then, now and
    // then, a line that stops the run near its end.
    std::string bigdocument() {
        std::string d;
        for (const std::size_t size = 200000 + pick(200000); d.size() < size;) {
            std::string l = pick(3) == 0 ? longline(7000 + pick(997)) : line();
            std::replace(l.begin(), l.end(), '\0', '0');
            if (l.size() > 7996) l.resize(7996);
            d += l;
            d += pick(4) == 0 ? "\r\n" : "\n";
        }
        switch (pick(4)) {
            case 0:
                d += std::string{"a\0b\n"};
                break;
            case 1:
                d += longline(7998) + "\n";
                break;
            default:
                break;
        }
        return d + line();
    }

  private:
    unsigned pick(unsigned n) {
        return n <= 1 ? 0 : std::uniform_int_distribution<unsigned>(0, n - 1)(rng_);
    }

    // Bytes that the rules are about, a piece at a time.
    std::string telling() {
        static const std::vector<std::string> pieces{"a",
                                                     "Z",
                                                     "0",
                                                     "00",
                                                     "_",
                                                     "@",
                                                     "-",
                                                     "*",
                                                     "#",
                                                     "=",
                                                     "+",
                                                     "<",
                                                     ">",
                                                     "<<",
                                                     ">>",
                                                     "[",
                                                     "]",
                                                     "[[",
                                                     "]]",
                                                     ":",
                                                     ":0",
                                                     "<ks:",
                                                     "<ks",
                                                     "<k",
                                                     "ks:",
                                                     "/",
                                                     "//",
                                                     " ",
                                                     "  ",
                                                     "\t",
                                                     ".",
                                                     ",",
                                                     "1996",
                                                     "\r",
                                                     "k",
                                                     "\x81\x40",
                                                     "\x81\x42",
                                                     "\x81\x43",
                                                     "\x81\x44",
                                                     "\x81",
                                                     "\x88",
                                                     "\x88"
                                                     "A",
                                                     "\xa0",
                                                     "\xdf",
                                                     "\xfd",
                                                     "\xfe",
                                                     "\xff",
                                                     "\xec"
                                                     "1",
                                                     "\xec"
                                                     "A",
                                                     "\xeb\x9e",
                                                     "\xf5\x9f",
                                                     "\xf0\x7f",
                                                     "\xf9\xfc",
                                                     "\xf0\x20"};
        const unsigned what = pick(10);
        if (what < 4) {
            const std::vector<std::uint16_t>& codes = pick(3) == 0 ? dosv_ : pc98_;
            const std::uint16_t code = codes[pick(static_cast<unsigned>(codes.size()))];
            return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        }
        return pieces[pick(static_cast<unsigned>(pieces.size()))];
    }

    std::string optionline() {
        static const std::vector<std::string> keywords{
            "kw",    "jh",    "an",    "kh",     "capon",  "capoff", "jnew",   "dump",
            "q",     "jold",  "vtrig", "ntrig",  "vvoice", "nvoice", "norm",   "seox",
            "dosv",  "notra", "trans", "inwx",   "outwx",  "optrm",  "optdft", "optthru",
            "delim", "nath",  "wxon",  "wxoff",  "kson",   "ksoff",  "OutWx",  "DOSVkova",
            "hello", "",      " dosv", "silent", "debug3", "?"};
        std::string keyword = keywords[pick(static_cast<unsigned>(keywords.size()))];
        // optrm and optthru now and then, so that most documents stay in one mode a while.
        if ((keyword == "optrm" || keyword == "optthru" || keyword == "optdft") && pick(3) != 0) {
            keyword = "q";
        }
        std::string param;
        switch (pick(4)) {
            case 0:
                break;
            case 1:
                param = std::string(pick(3), ' ') + (pick(2) == 0 ? "=" : "") +
                        std::string(pick(2), '\t');
                [[fallthrough]];
            default:
                for (unsigned i = 0, n = pick(6); i < n; ++i)
                    param += telling();
                if (pick(40) == 0) param += std::string(20, 'x');  // too long
        }
        param.erase(std::remove(param.begin(), param.end(), '\r'), param.end());
        return std::string(pick(4) == 0 ? pick(3) : 0, ' ') + "//" + keyword + param;
    }

    // A line of the bytes the rules are about, of the size given, without carriage returns.
    std::string longline(std::size_t size) {
        std::string s;
        while (s.size() < size)
            s += telling();
        s.resize(size);
        std::replace(s.begin(), s.end(), '\r', 'r');
        return s;
    }

    std::string line() {
        const unsigned kind = pick(80);
        std::string s;
        if (kind < 16) {
            for (unsigned i = 0, n = pick(60); i < n; ++i) {
                char c = static_cast<char>(pick(256));
                if (c == '\n') c = 'n';
                if (c == '\0' && pick(20) != 0) c = '0';  // a NUL byte stops the run
                s += c;
            }
        } else if (kind < 28) {
            s = optionline();
        } else if (kind == 28) {
            s = longline(7996 + pick(4));  // near the limit, on either side of it
        } else {
            for (unsigned i = 0, n = pick(24); i < n; ++i)
                s += telling();
        }
        // A carriage return at the end would join the line end.
        if (kind != 28 && !s.empty() && s.back() == '\r' && pick(2) == 0) s.back() = '!';
        return s;
    }

    std::mt19937 rng_;
    std::vector<std::uint16_t> pc98_;
    std::vector<std::uint16_t> dosv_;
};

TEST(VeldraReference, RandomBytes) {
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        Soup soup(seed);
        const std::vector<std::string> args = soup.args();
        const std::string document = soup.document();
        ASSERT_EQ(compare(args, document), "") << "seed " << seed;
    }
}

TEST(VeldraReference, LargeDocuments) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        Soup soup(seed);
        const std::vector<std::string> args = soup.args();
        const std::string document = soup.bigdocument();
        ASSERT_EQ(compare(args, document), "") << "seed " << seed;
    }
}

// Lines at the limit filled with what costs most: gaiji, WX-on marks inside text, KS openings.
TEST(VeldraReference, LongLines) {
    const std::string gaiji = veldratest::expand("{hak}");
    std::vector<std::string> bodies;
    for (std::size_t size : {7996, 7997, 7998, 7999}) {
        std::string g;
        while (g.size() < size)
            g += gaiji;
        bodies.push_back(g.substr(0, size));
        bodies.push_back(std::string(size, ']'));
        bodies.push_back(std::string(size, '<'));
        std::string mixed;
        while (mixed.size() < size)
            mixed += "a]<ks:" + gaiji + " ";
        bodies.push_back(mixed.substr(0, size));
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"-wxon=]]]]]]]]]]]]]]]]]]]"}, {"-capon", "-wxoff=<"}}) {
        for (const std::string& body : bodies) {
            for (const char* end : {"\n", "\r\n", ""}) {
                ASSERT_EQ(compare(args, body + end), "") << body.size() << " bytes";
            }
        }
    }
}

}  // namespace
