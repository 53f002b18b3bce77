// The line scan with its shortcuts (the cache of short words, runs of plain bytes) against the
// scan without them: generated WX-Roman documents, with option lines that change the settings
// between lines, must come out byte for byte the same both ways, messages and traces included.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/bytes.hpp"
#include "common/streams.hpp"
#include "oskant/oskant.hpp"
#include "oskant/roman_parser.hpp"
#include "oskant/scan_setup.hpp"
#include "oskant/segment_cache.hpp"
#include "oskant/short_words.hpp"
#include "oskant/word_keeping.hpp"
#include "tests/support/gaiji_notation.hpp"

namespace {

struct Result {
    std::string out;
    std::string err;
    int status;
};

Result runwith(const std::vector<std::string_view>& args, const std::string& input, bool cache) {
    kova::MemorySource in(input);
    kova::StringSink out;
    kova::StringSink err;
    const int status = oskant::runoskant(args, in, out, err, cache);
    return {out.text, err.text, status};
}

// Where two texts first differ, with a few bytes of each from there.
std::string firstdifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return "at byte " + std::to_string(at) + ": \"" + a.substr(at, 40) + "\" against \"" +
           b.substr(at, 40) + "\"";
}

// Whether the scan with its shortcuts writes what the scan without them writes: the output, the
// messages and the status. Tells where they first differ, not whole documents.
::testing::AssertionResult sameasrules(const std::vector<std::string_view>& args,
                                       const std::string& input) {
    const Result cached = runwith(args, input, true);
    const Result direct = runwith(args, input, false);
    if (cached.status != direct.status) {
        return ::testing::AssertionFailure()
               << "status " << cached.status << " against " << direct.status;
    }
    if (cached.out != direct.out)
        return ::testing::AssertionFailure()
               << "output " << firstdifference(cached.out, direct.out);
    if (cached.err != direct.err)
        return ::testing::AssertionFailure()
               << "messages " << firstdifference(cached.err, direct.err);
    return ::testing::AssertionSuccess();
}

template <std::size_t N>
std::string_view pick(std::mt19937& rng, const std::array<std::string_view, N>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

bool chance(std::mt19937& rng, int percent) {
    return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
}

// Initials, vowels and finals in canonical and other spellings, old letters and "@" among
// them, so that some words parse, some only with seox, and some nowhere.
constexpr std::array<std::string_view, 26> Initials{
    "",  "",   "k", "g",  "kk", "n",  "t",  "d",  "tt", "r",  "l", "m", "p",
    "b", "pp", "s", "ss", "j",  "jj", "ch", "kh", "th", "ph", "h", "z", "sk"};
constexpr std::array<std::string_view, 28> Vowels{
    "a", "ae", "ya", "yae", "eo", "e",  "yeo", "ye",  "o", "wa", "wae", "oe",  "woe", "yo",
    "u", "wo", "we", "wi",  "yi", "yu", "eu",  "eui", "i", "@",  "@i",  "yoi", "ywi", "weo"};
constexpr std::array<std::string_view, 30> Finals{
    "",   "",   "",   "k",  "g",  "n",  "t",   "l",  "r",  "m",  "p",  "b", "s",   "ng", "lk",
    "rg", "lm", "ks", "gs", "ps", "bs", "lth", "kk", "ss", "ns", "ms", "z", "ngs", "h",  "ch"};

// What stands between words: blanks, punctuation, marks, double-byte characters (some with a
// letter as the trail byte), KS escapes (one that swallows a letter), katakana, nathsori letters,
// a lead byte alone (at the end of a line, before its carriage return), a carriage return
// inside a line, and KOVA gaiji of both layouts, one of them in a KS escape, which draw the notice.
constexpr std::array<std::string_view, 31> Between{" ",
                                                   " ",
                                                   " ",
                                                   ", ",
                                                   ". ",
                                                   "--",
                                                   "-",
                                                   "@",
                                                   "*k",
                                                   "*yoyae",
                                                   "*_ps",
                                                   "*x",
                                                   "[ok]",
                                                   "[, Seoul]",
                                                   "]",
                                                   "[",
                                                   "\x82\xa0",
                                                   "\x83\x41",
                                                   "\x83\x61",
                                                   "<ks:b0a1>",
                                                   "<ks:1 2>an",
                                                   "\xb1",
                                                   "12 ",
                                                   "_",
                                                   "0",
                                                   "00",
                                                   "\x82",
                                                   "\r",
                                                   "\xF4\xBE",
                                                   "\xF9\x5F",
                                                   "<ks:1 2\xF4\xBE"};

// Option lines, among them delimiters, prefixes and marks that are letters or "@", and empty
// marks.
constexpr std::array<std::string_view, 25> Options{
    "//delim -", "//delim h",  "//delim @", "//delim +", "//nath *",   "//nath k", "//nath @",
    "//nath a",  "//capon",    "//capoff",  "//seox",    "//dosv",     "//wxon ]", "//wxoff [",
    "//wxoff k", "//wxoff @x", "//wxoff",   "//wxon",    "//wxon han", "//outwx",  "//inwx",
    "//nath *",  "//delim -",  "//wxoff [", "//wxoff <<"};

std::string syllable(std::mt19937& rng) {
    std::string s{pick(rng, Initials)};
    s += pick(rng, Vowels);
    s += pick(rng, Finals);
    if (chance(rng, 20)) s[0] = kova::toupperascii(s[0]);
    return s;
}

std::string word(std::mt19937& rng, const std::string& delim) {
    const int kind = std::uniform_int_distribution<int>(0, 19)(rng);
    if (kind == 0) return "KBS";
    if (kind == 1) return "bbangx";  // parses nowhere
    // Capitals inside a word: pieces that begin with one, and a run of them that fails the test.
    if (kind == 3) return syllable(rng) + "KBS" + syllable(rng);
    if (kind == 4) return "Ka" + syllable(rng) + "KaNa";
    std::string w;
    // Now and then a word longer than the cache keeps, or near its limit.
    const int syllables = kind == 2 ? std::uniform_int_distribution<int>(5, 12)(rng)
                                    : std::uniform_int_distribution<int>(1, 3)(rng);
    for (int i = 0; i < syllables; ++i) {
        if (i > 0 && chance(rng, 40)) w += delim;
        w += syllable(rng);
    }
    if (chance(rng, 5)) {
        for (char& c : w)
            c = kova::toupperascii(c);
    }
    return w;
}

// A document of lines of words, most of them drawn again and again from a small vocabulary so
// that the cache is used, with an option line now and then.
std::string document(std::mt19937& rng, int lines) {
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 60; ++i)
        vocabulary.push_back(word(rng, "-"));
    std::string delim = "-";
    std::string text;
    for (int l = 0; l < lines; ++l) {
        if (chance(rng, 8)) {
            const std::string_view option = pick(rng, Options);
            if (option.starts_with("//delim ")) delim = option.substr(8);
            text += option;
            text += '\n';
            continue;
        }
        const int words = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int w = 0; w < words; ++w) {
            if (chance(rng, 75)) {
                text += vocabulary[std::uniform_int_distribution<std::size_t>(
                    0, vocabulary.size() - 1)(rng)];
            } else {
                text += word(rng, delim);
            }
            text += chance(rng, 30) ? delim : std::string{pick(rng, Between)};
        }
        text += chance(rng, 5) ? "\r\n" : "\n";
    }
    return text;
}

TEST(OskantShortcuts, SameOutputWithAndWithoutThem) {
    const std::array<std::vector<std::string_view>, 4> arglists{
        std::vector<std::string_view>{},
        {"-capoff"},
        {"-seox"},
        {"-dosv", "-optthru"},
    };
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        std::mt19937 rng(seed);
        const std::string input = document(rng, 300);
        const auto& args = arglists[seed % arglists.size()];
        ASSERT_TRUE(sameasrules(args, input)) << "seed " << seed;
    }
}

TEST(OskantShortcuts, TracesAndSilenceAsWithoutThem) {
    // Debug traces show every piece and silent writes nothing; the cache must step aside.
    const std::array<std::vector<std::string_view>, 5> arglists{
        std::vector<std::string_view>{"-debug2"},
        {"-debug5"},
        {"-silent", "-debug2"},
        {"-silent"},
        {"-silent", "-dosv"}};
    std::mt19937 rng(99);
    const std::string input = document(rng, 60);
    for (const auto& args : arglists) {
        EXPECT_TRUE(sameasrules(args, input)) << args.front();
    }
}

// A word too long to keep whole is kept in pieces from capital to capital; a piece and a word of
// the same letters are scanned apart, for an unparsed run in a word goes on over its capitals.
TEST(OskantShortcuts, PiecesOfLongWordsStandApartFromWords) {
    const std::string input = "Xq<\nXqKaKaKaKaKaKaKaKa\nXq<\n";
    for (const bool cache : {true, false}) {
        const std::string out = runwith({}, input, cache).out;
        EXPECT_NE(out.find("<*XqKaKaKaKaKaKaKaKa>"), std::string::npos) << cache << ": " << out;
        EXPECT_EQ(out.substr(0, 6), "<*Xq><") << cache;
    }
}

// The quick scan takes a text framed by marks of one byte at once, and a nathsori letter from
// what it wrote for the same bytes after the prefix: every line here once, then again, so that
// the second time is taken from what was kept, as the rules take it.
TEST(OskantShortcuts, FramesAndNathsoriLettersAsTheRulesTakeThem) {
    const std::vector<std::string_view> lines{
        // Frames: empty, at a line's start and end, after a word, a double-byte character or a
        // plain piece, longer than sixteen bytes, with "<", a double-byte character, a mark of the
        // other kind, a carriage return or a newline inside.
        "[]han", "[B]", "han[lw]guk[o] ha[, and]\r", "[a much longer text than one window]han",
        "[longer than one window, then \x82\xa0]an", "[longer than one window, then <]an",
        "[longer than one window and the line", "then a word]an", "an[<ks:b0a1>]an", "an[<]an",
        "an[\x82\xa0]an", "an[\xF4\xBE]an", "an[[x]]an", "an[x\r]an", "an[x", "still framed]han",
        "[x]*k[y]-han", "\x82\xa0[x]\x82\xa0[<]an, [x]",
        // Nathsori letters: after them a delimiter, more letters than eight, a capital, "0" and
        // "_" (spellings hold them), or no letter at all.
        "*k-han *k *kk *khan *kabcdefg *kabcdefgh *khbcdefgh *kkbcdefghi *nabcdefghijk",
        "*kabcdefghij *khbcdefghij *kabcdefghijkl *kkbcdefghijkl *yoyaeabcdefgh *yoabcdefgh",
        "*kHan *Khan *0 *00 *0a", "*_ps *p_s *_p *yoyae *yoyaeyo", "* *- *[x] *\x82\xa0 *<ks:b0a1>",
        "**k *@ *x *xq"};
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{}, {"-seox"}, {"-capoff"}, {"-dosv"}}) {
        std::string input;
        for (int round = 0; round < 2; ++round) {
            for (const std::string_view line : lines) {
                input += line;
                input += '\n';
            }
        }
        EXPECT_TRUE(sameasrules(args, input)) << (args.empty() ? "" : args.front());
    }
}

TEST(OskantShortcuts, WordsKeptUnderOldSettingsAreNotReused) {
    using testsupport::expand;
    struct Case {
        const char* input;
        const char* out;  // expanded
    };
    const std::vector<Case> cases{
        {"han han\n//dosv\nhan\n", "{han} {han}\n//dosv\n{!han}\n"},
        {"han-guk han-guk\n//delim +\nhan+guk han-guk\n",
         "{han}{kuk} {han}{kuk}\n{han}{kuk} {han}-{kuk}\n"},
        {"AI AI\n//capoff\nHaN\n", "{a}{i} {a}{i}\n{han}\n"},
        {"xq xq\n//nath #\nxq\n", "<*xq> <*xq>\n<#xq>\n"},
        // Nathsori letters are kept too, and written again under the layout and prefix now set.
        {"*a *wa *a\n//dosv\n*a\n", "{*a} {*wa} {*a}\n//dosv\n{!*a}\n"},
        {"*wa *wa\n//nath #\n#wa *wa\n", "{*wa} {*wa}\n{*wa} *{wa}\n"},
        // A nathsori letter may reach past the letters: "0" is the letter of the null initial.
        {"a0 a\n//nath a\na0 a a0\n", "{a}0 {a}\n{*0} {a} {*0}\n"},
        // With no WX-off mark a run is left at once, so a WX-on mark is taken out wherever.
        {"//wxoff\n ]han]\n", " han\n"},
    };
    for (const Case& c : cases) {
        for (const bool cache : {true, false}) {
            EXPECT_EQ(runwith({}, c.input, cache).out, expand(c.out)) << c.input << cache;
        }
    }
}

// A word whose letters no syllables can hold (a letter that no spelling has, one that stands
// where its spellings do not put it, no vowel) is one unparsed run, whatever parses around it;
// what stands after the word (past a blank or a delimiter) does not count.
TEST(OskantShortcuts, WordsThatNoSyllablesCanHold) {
    using testsupport::expand;
    struct Case {
        std::vector<std::string_view> args;
        const char* input;
        const char* out;  // expanded
    };
    const std::vector<Case> cases{
        {{}, "hangugx xhangug hanxgug\n", "<*hangugx> <*xhangug> <*hanxgug>\n"},
        {{},
         "han-x han x hanguk-q hanx-guk\n",
         "{han}<*x> {han} <*x> {han}{kuk}<*q> <*hanx>-{kuk}\n"},
        {{}, "annyeonghaseyo-annyeonghaseyf\n", "{an}{nyeong}{ha}{se}{yo}<*annyeonghaseyf>\n"},
        {{"-capoff"}, "HANGUG HANGUV\n", "//capoff\n{han}{kuk} <*HANGUV>\n"},
        // "c" stands only before "h", "w" and "y" only before vowels; each syllable has a vowel.
        {{},
         "chan can wa wu yu yg nghk hanw\n",
         "{chan} <*can> {wa} <*wu> {yu} <*yg> <*nghk> <*hanw>\n"},
        // "z" is an old initial and final: a word with it parses only with old letters.
        {{}, "zam\n", "<*zam>\n"},
        {{"-seox"}, "zam\n", "//seox\n<zam>\n"},
    };
    for (const Case& c : cases) {
        for (const bool cache : {true, false}) {
            EXPECT_EQ(runwith(c.args, c.input, cache).out, expand(c.out)) << c.input << cache;
        }
    }
    // Each letter of either case at the start, inside and at the end of words that parse, from
    // one letter to the longest word kept, as the scan without shortcuts writes them.
    std::string input;
    for (const std::string_view base : {"a", "kwaeg", "chwaeyo", "hangug", "annyeonghasey"}) {
        for (char c = 'a'; c <= 'z'; ++c) {
            for (const char letter : {c, kova::toupperascii(c)}) {
                for (std::size_t at : {std::size_t{0}, base.size() / 2, base.size()}) {
                    std::string w{base};
                    w.insert(at, 1, letter);
                    input += w + " " + w + "-" + std::string{letter} + " ";
                }
            }
        }
        input += '\n';
    }
    for (const std::vector<std::string_view>& args : std::vector<std::vector<std::string_view>>{
             {}, {"-capoff"}, {"-seox"}, {"-capoff", "-seox"}}) {
        EXPECT_TRUE(sameasrules(args, input)) << args.size();
    }
}

}  // namespace

TEST(OskantShortcuts, KeysHoldTheWordAndNothingAfterIt) {
    using oskant::SegmentCache;
    const SegmentCache cache;
    // Sixteen bytes are read wherever the word stands; what follows it must not change its key.
    const auto key = [&](std::string_view word, char after) {
        std::string bytes{word};
        bytes.append(16, after);
        const SegmentCache::Key k = cache.keyof(bytes.data(), word.size());
        std::string held(16, '\0');
        std::memcpy(held.data(), &k, 16);
        return held;
    };
    for (const std::string_view word :
         {"a", "han", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghijklmno"}) {
        EXPECT_EQ(key(word, ' '), key(word, 'z')) << word;
        // A word and the same word one byte longer never share a key.
        if (word.size() < SegmentCache::maxpiece) {
            EXPECT_NE(key(word, 'z'), key(std::string{word} + "z", 'z')) << word;
        }
    }
    EXPECT_NE(key("ab", ' '), key("ba", ' '));
    EXPECT_NE(key("abcdefghij", ' '), key("abcdefghik", ' '));
}

// A kept word is found until the next clear, never after it: also when the generation counter
// that tells them apart has gone round.
TEST(OskantShortcuts, KeptWordsAreForgottenAtEveryClear) {
    using oskant::SegmentCache;
    SegmentCache cache;
    std::string shortword = "han";
    std::string longword = "abcdefghijk";
    shortword.append(32, ' ');
    longword.append(32, ' ');
    const auto s = [&] { return cache.keyof(shortword.data(), 3); };
    const auto l = [&] { return cache.keyof(longword.data(), 11); };
    const auto keepboth = [&] {
        cache.store(s(), "\xEB\x41", true);
        cache.store(l(), "0123456789", false);
        ASSERT_NE(cache.find(s()), nullptr);
        EXPECT_EQ(std::string_view(cache.find(s())->bytes.data(), cache.find(s())->size()),
                  "\xEB\x41");
        EXPECT_NE(cache.find(l()), nullptr);
        // The key of no bytes, which the scan looks up for a size it does not keep, finds none.
        EXPECT_EQ(cache.find(cache.keyof(shortword.data(), 0)), nullptr);
    };
    keepboth();
    for (int clears = 1; clears <= 600; ++clears) {
        cache.clear();
        EXPECT_EQ(cache.find(s()), nullptr) << clears;
        EXPECT_EQ(cache.find(l()), nullptr) << clears;
        if (clears % 85 == 0) keepboth();
    }
}

// The same for the table of short words: a word's key holds its bytes alone, and a word kept
// is found until the next clear, never after it, also once the generations have gone round.
TEST(OskantShortcuts, ShortWordsKeyTheirBytesAndAreForgottenAtEveryClear) {
    using oskant::ShortWords;
    ShortWords words;
    const auto key = [&](std::string_view word, char after) {
        std::string bytes{word};
        bytes.append(16, after);
        return words.keyof(ShortWords::load(bytes.data()), word.size());
    };
    for (const std::string_view word : {"a", "han", "abcdefg", "abcdefgh"}) {
        EXPECT_EQ(key(word, ' '), key(word, 'z')) << word;
        if (word.size() < ShortWords::maxword) {
            EXPECT_NE(key(word, 'z'), key(std::string{word} + "z", 'z')) << word;
        }
    }
    EXPECT_NE(key("ab", ' '), key("ba", ' '));
    const auto output = [&](std::string_view word) -> std::string {
        const ShortWords::Output out = words.find(key(word, ' '));
        if (out == 0) return "none";
        std::string bytes(8, '\0');
        ShortWords::put(bytes.data(), out);
        bytes.resize(ShortWords::sizeof_(out));
        return bytes + (ShortWords::endsparsed(out) ? " parsed" : "");
    };
    const auto keep = [&] {
        ASSERT_TRUE(words.store(key("han", ' '), "\xF4\xBE", true));
        ASSERT_TRUE(words.store(key("xq", ' '), "<*xq>", false));
        ASSERT_FALSE(words.store(key("xqxqx", ' '), "<*xqxqx>", false));  // too long to keep
        EXPECT_EQ(output("han"), "\xF4\xBE parsed");
        EXPECT_EQ(output("xq"), "<*xq>");
        EXPECT_EQ(output("xqxqx"), "none");
        EXPECT_EQ(words.find(words.keyof(ShortWords::load("han             "), 0)), 0U);
    };
    keep();
    for (int clears = 1; clears <= 600; ++clears) {
        words.clear();
        EXPECT_EQ(output("han"), "none") << clears;
        EXPECT_EQ(output("xq"), "none") << clears;
        if (clears % 85 == 0) keep();
    }
}

// The front finds a word once the sets have found it, until the next clear. Over a span in which
// it missed too often it is passed over, words found in the sets all the same, and after its rest
// it is looked in again.
TEST(OskantShortcuts, FrontFindsWordsFoundLatelyWhileItMissesSeldom) {
    using oskant::ShortWords;
    ShortWords words;
    const auto key = [&](std::string_view word) {
        std::string bytes{word};
        bytes.append(16, ' ');
        return words.keyof(ShortWords::load(bytes.data()), word.size());
    };
    ASSERT_TRUE(words.store(key("han"), "\xF4\xBE", true));
    EXPECT_EQ(words.nearby(key("han")), 0U);
    const ShortWords::Output han = words.find(key("han"));
    ASSERT_NE(han, 0U);
    EXPECT_EQ(words.nearby(key("han")), han);
    EXPECT_EQ(words.nearby(key("gug")), 0U);
    words.passed(ShortWords::span);
    // Misses at the most the front takes in a span: it stays.
    for (std::size_t i = 0; i < ShortWords::span / ShortWords::missspan; ++i)
        EXPECT_EQ(words.find(key("gug")), 0U);
    words.passed(ShortWords::span);
    EXPECT_EQ(words.nearby(key("han")), han);
    // One more: it rests, and comes back after rest spans.
    for (std::size_t i = 0; i <= ShortWords::span / ShortWords::missspan; ++i)
        EXPECT_EQ(words.find(key("gug")), 0U);
    words.passed(ShortWords::span / 2);
    EXPECT_EQ(words.nearby(key("han")), han);
    words.passed(ShortWords::span / 2);
    for (std::size_t spans = 0; spans < ShortWords::rest; ++spans) {
        EXPECT_EQ(words.nearby(key("han")), 0U) << spans;
        EXPECT_EQ(words.find(key("han")), han) << spans;
        words.passed(ShortWords::span - (spans + 1 == ShortWords::rest ? 1 : 0));
    }
    EXPECT_EQ(words.nearby(key("han")), 0U);
    words.passed(1);
    EXPECT_EQ(words.nearby(key("han")), han);
    words.clear();
    EXPECT_EQ(words.nearby(key("han")), 0U);
    EXPECT_EQ(words.find(key("han")), 0U);
}

// Documents whose words are one syllable each, many and seldom repeated, then few and repeated
// often, over enough input for the front to rest and come back: the output is that of the scan
// without the words kept.
TEST(OskantShortcuts, FrontAtRestAndBackWritesWhatTheRulesWrite) {
    std::mt19937 rng(11);
    std::string input;
    const auto lines = [&](std::size_t bytes, bool fresh) {
        const std::size_t until = input.size() + bytes;
        while (input.size() < until) {
            for (int word = 0; word < 12; ++word) {
                const std::size_t few = fresh ? Initials.size() : 3;
                input += Initials[rng() % few];
                input += Vowels[rng() % (fresh ? Vowels.size() : 2)];
                input += Finals[rng() % (fresh ? Finals.size() : 4)];
                input += word % 4 == 3 ? " " : "-";
            }
            input += '\n';
        }
    };
    lines(2 * oskant::ShortWords::span, true);
    lines((oskant::ShortWords::rest + 4) * oskant::ShortWords::span, false);
    EXPECT_TRUE(sameasrules({}, input));
}

// A size whose words are scanned densely is judged; it rests while few of them are found kept,
// for a while, and is kept again after it; one whose words are found kept stays kept.
TEST(OskantShortcuts, SizesRestOnlyWhileTheirWordsAreSeldomFound) {
    using oskant::WordKeeping;
    WordKeeping keeping;
    const auto judge = [&](std::size_t size) {
        for (std::uint32_t i = 0; i < WordKeeping::dense; ++i)
            EXPECT_TRUE(keeping.scanned(size));
        keeping.passed(WordKeeping::span);
        EXPECT_TRUE(keeping.judged(size));
        EXPECT_EQ(keeping.lookupsize(size), 0U);  // its words come to the scan
    };
    EXPECT_EQ(keeping.lookupsize(5), 5U);
    // Scanned once less in as much input: not dense, not judged.
    for (std::uint32_t i = 0; i + 1 < WordKeeping::dense; ++i)
        EXPECT_TRUE(keeping.scanned(5));
    keeping.passed(WordKeeping::span / 2);
    keeping.passed(WordKeeping::span / 2);
    EXPECT_FALSE(keeping.judged(5));
    EXPECT_EQ(keeping.lookupsize(5), 5U);

    // Found once for every eight scanned: kept.
    judge(4);
    for (std::uint32_t i = 0; i < WordKeeping::window; ++i) {
        if (i % 8 == 0) keeping.found(4);
        EXPECT_TRUE(keeping.scanned(4));
    }
    EXPECT_FALSE(keeping.judged(4));
    EXPECT_EQ(keeping.lookupsize(4), 4U);
    // Found mostly: the judgement ends early, kept.
    judge(4);
    for (std::uint32_t i = 0; i < 8 * WordKeeping::window; ++i)
        keeping.found(4);
    EXPECT_FALSE(keeping.judged(4));
    EXPECT_EQ(keeping.lookupsize(4), 4U);

    // Found once for every thirty-two scanned: it rests, other sizes untouched, and comes back.
    judge(6);
    for (std::uint32_t i = 0; i < WordKeeping::window; ++i) {
        if (i % 32 == 0) keeping.found(6);
        EXPECT_TRUE(keeping.scanned(6));
    }
    EXPECT_FALSE(keeping.judged(6));
    EXPECT_EQ(keeping.lookupsize(6), 0U);
    EXPECT_EQ(keeping.lookupsize(4), 4U);
    keeping.passed(WordKeeping::span);
    for (std::uint32_t i = 1; i < WordKeeping::rest; ++i)
        ASSERT_FALSE(keeping.scanned(6)) << i;
    EXPECT_EQ(keeping.lookupsize(6), 0U);
    EXPECT_FALSE(keeping.scanned(6));
    EXPECT_EQ(keeping.lookupsize(6), 6U);
    EXPECT_TRUE(keeping.scanned(6));
}

// Whole documents whose words of some sizes never come again, then do, with the settings changed
// between: the sizes rest and are kept again, and the output stays that of the scan without the
// words kept.
TEST(OskantShortcuts, SizesThatRestWriteWhatTheRulesWrite) {
    std::mt19937 rng(7);
    const auto letters = [&](std::size_t size) {
        std::string w;
        for (std::size_t i = 0; i < size; ++i)
            w += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(rng));
        return w;
    };
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 40; ++i)
        vocabulary.push_back(letters(5));
    std::string input;
    const auto lines = [&](int count, bool fresh) {
        for (int line = 0; line < count; ++line) {
            for (int word = 0; word < 10; ++word) {
                input += fresh ? letters(5) : vocabulary[rng() % vocabulary.size()];
                input += word % 3 == 0 ? " han-guk " : " ";
            }
            input += '\n';
        }
    };
    // Enough fresh words of five letters for the size to rest and to be kept again after it.
    lines(3000, true);
    lines(500, false);
    lines(static_cast<int>(oskant::WordKeeping::rest / 10) + 1000, true);
    input += "//capoff\n";
    lines(2000, false);
    lines(2000, true);
    lines(500, false);
    EXPECT_TRUE(sameasrules({}, input));
}

// The byte classes of the scan setup, held against their rules run over every byte, for marks,
// delimiters and prefixes that fall on letters, on "<", on lead bytes and on the newline, with and
// without shortcuts and the parser's trace.
TEST(ScanSetup, ByteClassesFollowTheirRules) {
    using oskant::ScanSetup;
    const std::vector<std::string_view> marks{"]", "[", "", "<<", "a", "\x81\x40", "\n", " "};
    const std::vector<char> characters{'-', '*', '_', 'a', '<', ' ', '\n', '@', '\x81', '['};
    std::mt19937 rng(43);
    for (int round = 0; round < 400; ++round) {
        ScanSetup::Source source;
        source.on.assign(marks[rng() % marks.size()]);
        source.off.assign(marks[rng() % marks.size()]);
        source.delim = characters[rng() % characters.size()];
        source.nath = characters[rng() % characters.size()];
        source.capon = rng() % 2 == 0;
        source.shortcuts = rng() % 4 != 0;
        source.parsetraced = rng() % 8 == 0;
        source.dosv = rng() % 2 == 0;
        source.watched = rng() % 2 == 0;
        const ScanSetup s = ScanSetup::of(source);
        const std::string_view on = source.on.view();
        const std::string_view off = source.off.view();
        const bool inert = on.empty() && off.empty();
        for (unsigned b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            unsigned inside = oskant::plainbyte;
            unsigned outside = oskant::plainbyte;
            // The lead bytes of the gaiji rows: EB to F5 in the PC-98 layout, F0 to F9 in DOS/V.
            const bool gaijirow = source.dosv ? b >= 0xF0 && b <= 0xF9 : b >= 0xEB && b <= 0xF5;
            if (kova::islead(b)) {
                inside = outside =
                    source.watched && gaijirow ? oskant::gaijilead : oskant::leadbyte;
            } else if (c == '\n') {
                inside = outside = oskant::stopbyte;
            } else if (!source.shortcuts) {
                inside = outside = oskant::rulebyte;
            } else {
                if (c == '<' || source.parsetraced || oskant::spellingbyte(c) || c == source.nath ||
                    (!inert && !off.empty() && c == off.front()) || (!inert && off.empty())) {
                    inside = oskant::rulebyte;
                }
                if (c == '<' || on.empty() || c == on.front()) outside = oskant::rulebyte;
            }
            ASSERT_EQ(s.inside[b], inside) << "byte " << b << ", round " << round;
            ASSERT_EQ(s.outside[b], outside) << "byte " << b << ", round " << round;
            const bool capital = kova::iscapital(static_cast<unsigned char>(c));
            ASSERT_EQ(s.inword[b], oskant::spellingbyte(c) && !(source.capon && capital));
            // Framed ASCII is copied whole only where all of it is plain outside a run.
            if (s.quickframes && b < 0x80) {
                const bool plain = c != '\n' && c != '<' && c != s.quickon;
                ASSERT_EQ(s.outside[b] == oskant::plainbyte, plain) << "byte " << b;
            }
        }
        EXPECT_EQ(s.blankplain, s.inside[' '] == oskant::plainbyte);
    }
}
