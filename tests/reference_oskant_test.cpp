// oskant in-process against its plain reference (tests/reference): the same arguments and input
// must give the same exit status, standard output and standard error, byte for byte. The inputs
// are the program's own case tables, veldra's output of generated documents, roman written to
// test the parser and the scan under many settings, every spelling of the tables, words at the
// line limit, the fuzz seeds, and random bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/hangul.hpp"
#include "common/jamo.hpp"
#include "common/kova.hpp"
#include "common/ks_syllables.hpp"
#include "fuzz/entries.hpp"
#include "tests/oskant_cases.hpp"
#include "tests/support/round_trip.hpp"

namespace {

using Args = std::vector<std::string>;
using testsupport::shown;

// Where the program and the reference differ on one run, or nothing.
std::optional<std::string> compare(const Args& args, std::string_view input) {
    const fuzzentry::FilterInput run{args, std::string{input}};
    const std::optional<std::string> d = fuzzentry::checkreference(
        fuzzentry::Filter::oskant, run, fuzzentry::runfilter(fuzzentry::Filter::oskant, run));
    if (!d) return std::nullopt;
    constexpr std::size_t shownbytes = 300;
    return "on \"" + shown(input.substr(0, shownbytes)) + (input.size() > shownbytes ? "..." : "") +
           "\" (" + std::to_string(input.size()) + " bytes), " + *d;
}

void expectsame(const Args& args, std::string_view input, std::string_view what = {}) {
    const std::optional<std::string> d = compare(args, input);
    EXPECT_FALSE(d) << what << (what.empty() ? "" : ": ") << d.value_or("");
}

// Runs every input under every list of arguments; stops at the first few differences, which
// are enough to see a fault by.
void expectsameunder(const std::vector<Args>& arglists, const std::vector<std::string>& inputs) {
    int failures = 0;
    for (const Args& args : arglists) {
        for (const std::string& input : inputs) {
            const std::optional<std::string> d = compare(args, input);
            if (!d) continue;
            ADD_FAILURE() << *d;
            if (++failures == 5) return;
        }
    }
}

TEST(OskantReference, TheProgramsCaseTables) {
    using namespace oskanttest;
    for (const std::vector<Case>* table :
         {&startcases, &scancases, &optionlinecases, &debugcases, &noticecases}) {
        for (const Case& c : *table)
            expectsame(c.args, c.input, c.name);
    }
    // The parser's words, alone on a line, between other text, and twice with a delimiter.
    for (const WordCase& c : wordcases) {
        Args args;
        if ((c.setup & capoff) != 0) args.emplace_back("-capoff");
        if ((c.setup & seox) != 0) args.emplace_back("-seox");
        if ((c.setup & delimh) != 0) args.emplace_back("-delim=h");
        const std::string w = c.word;
        expectsame(args, w + "\n" + "x " + w + ", [" + w + "] " + w + "-" + w + "\n", c.word);
    }
}

// Every KS syllable and every gaiji of the slot table as a word, and every letter spelling
// after the nathsori prefix: the inverse tables and the KS search, in both layouts.
TEST(OskantReference, EverySpellingOfTheTables) {
    std::vector<std::string> words;
    for (const char32_t syllable : kova::KsSyllables)
        words.emplace_back(kova::syllableroman(syllable).view());
    for (const kova::SlotEntry& e : kova::SlotTable) {
        if (e.hangul == 0) continue;
        std::string word{e.jamo != 0 ? "*" : ""};
        word += e.roman.view();
        words.push_back(word);
    }
    for (const kova::JamoEntry* table : {kova::LetterTable, kova::LetterFragmentTable}) {
        for (const kova::JamoEntry* row = table; row->form != nullptr; ++row) {
            for (const char* spelling : {row->form, row->alt1, row->alt2, row->alt3}) {
                if (spelling != nullptr) words.push_back(std::string{"*"} + spelling);
            }
        }
    }
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += words[i] + (i % 40 == 39 ? "\n" : " ");
    text += "\n";
    expectsameunder({{}, {"-dosv"}, {"-capoff"}, {"-seox"}, {"-nath=#"}}, {text});
}

// Syllables put together from every spelling of the jamo tables, alternatives and old letters
// among them, so that the look-ahead meets every final before every initial.
TEST(OskantReference, SyllablesOfEveryJamoSpelling) {
    const auto spellings = [](std::initializer_list<const kova::JamoEntry*> tables) {
        std::vector<std::string> all{""};
        for (const kova::JamoEntry* table : tables) {
            for (const kova::JamoEntry* row = table; row->form != nullptr; ++row) {
                for (const char* s : {row->form, row->alt1, row->alt2, row->alt3}) {
                    if (s != nullptr) all.emplace_back(s);
                }
            }
        }
        return all;
    };
    const std::vector<std::string> initials =
        spellings({kova::OldInitialTable, kova::InitialTable});
    std::vector<std::string> vowels = spellings({kova::OldVowelTable, kova::VowelTable});
    vowels.erase(vowels.begin());  // a syllable has a vowel
    const std::vector<std::string> finals =
        spellings({kova::OldFinalTable, kova::FinalTable, kova::LongFinalTable});
    std::mt19937 rng(5601);
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    std::vector<std::string> inputs;
    for (int doc = 0; doc < 8; ++doc) {
        std::string text;
        for (int line = 0; line < 40; ++line) {
            for (int word = 0; word < 8; ++word) {
                const int syllables = std::uniform_int_distribution<int>(1, 4)(rng);
                for (int i = 0; i < syllables; ++i) {
                    std::string s = pick(initials) + pick(vowels) + pick(finals);
                    if (std::uniform_int_distribution<int>(0, 4)(rng) == 0 && s[0] >= 'a' &&
                        s[0] <= 'z') {
                        s[0] = static_cast<char>(s[0] - 32);
                    }
                    text += s;
                }
                text += " ";
            }
            text += "\n";
        }
        inputs.push_back(text);
    }
    expectsameunder({{}, {"-capoff"}, {"-seox"}, {"-seox", "-capoff"}, {"-delim=h"}}, inputs);
}

// Roman as people write it and as it trips the scan up, through the settings that change what
// the scan and the parser do.
const std::vector<std::string> HandWritten{
    "annyeong [hello] haseyo\nhan-guk han--guk -han xx-han han-\n",
    "gimchi bibimbap kwaeg weon yi woe bbang ppang hakgyo hak-kyo dalk dalgi sangeo sang-eo\n"
    "gwanghwamun sarang manhi manh-i anj kalkka yeoreum annyeonghaseyo Gyang\n",
    "KBS OK AI HanGug HAn HaN Seoul ApPa HANGUG SeOul KBSa AIa aAI A-I KA-NA GGang\n",
    "<ks:b0a1> <ks: a\t1x <ks:+a-b> <ks:0x12> <ks:-> <ks:1\r2>ka <ks:b0a1\n<ks:\nka<ks:b0a1\n",
    "[<ks:b0a1>]ka[<ks:b0]ka <ks:xy> <ks:1 2>an <ks:++12> <ks:\v1\f2> <ks:+ab <ks:-12x\n",
    "hangugx xhaseyo h kk bbangx q z @ @@ ka@ kal@ z@m a@i@a\n",
    "*a a *0 *ng *kan *x *K *KK *lk *ngng *_ps *yoyae **a * *-ka ka*\n",
    "han[guk]han ]han[ [[ ]] [\nstill out\n]back in\n",
    "//delim _\nhan_guk han-guk\n//nath #\n#a *a\n//wxon >>\n//wxoff <<\nka<<x>>ka[x]\n"
    "//capoff\nHANGUG\n//seox\nz@m\n//dosv\nhan\n",
    "\x81"
    "Aha\x82\xA0ha\x82\n\xb1ka\xfdka\xfe\xff ka\x81\n",
    "\r\nka\r\n\r\n  //capoff\r\nx\rka\r",
    "gnan yoe ywi z@m ka@ sk@ pt@i ngs kans\n",
    "//kw\n//jh\n//an\n//kh\n//kson ==a\n//ksoff x\n//jnew\n//jold\n//vtrig\n//ntrig\n//dump\n"
    "//q\n//optthru\n//hello\n//\n// dosv\n//notra\nka[x]\n//trans\nka\n//outwx\nka]ka\n"
    "//inwx\nka\n//optrm\n//capon\nka\n//optdft\n//nath\n//delim\nka ka\n",
    "//wxon\nhan[guk]han\n//wxoff\nhan[guk]han\n//wxon ]\nhan]guk\n",
    // Words that the settings below make collide with marks, prefixes and delimiters.
    "kha hka akha ahk #k #_ps k_ p_ s_ _s _p kaka kak-ka anan\n",
    // The cases that once told kept words apart from the settings they were kept under.
    "han han\n//dosv\nhan\nhan-guk han-guk\n//delim +\nhan+guk han-guk\nAI AI\n//capoff\nHaN\n"
    "xq xq\n//nath #\nxq\na0 a\n//nath a\na0 a a0\n//wxoff\n ]han]\n",
};

const std::vector<Args> Settings{
    {},
    {"-capoff"},
    {"-capon"},
    {"-seox"},
    {"-seox", "-capoff"},
    {"-delim=_"},
    {"-delim=h"},
    {"-delim"},
    {"-delim=a"},
    {"-delim=*"},
    {"-delim=<"},
    {"-delim=A"},
    {"-delim=@"},
    {"-nath=#"},
    {"-nath=-"},
    {"-nath=k"},
    {"-nath=0"},
    {"-nath=<"},
    {"-nath=@", "-seox"},
    {"-wxon=>>", "-wxoff=<<"},
    {"-wxon"},
    {"-wxoff"},
    {"-wxon", "-wxoff"},
    {"-wxon", "-wxoff", "-outwx"},
    {"-wxoff=k"},
    {"-wxoff=ka", "-wxon=an"},
    {"-wxon=[", "-wxoff=]"},
    {"-wxoff=<ks:", "-wxon=>"},
    {"-outwx"},
    {"-dosv"},
    {"-silent"},
    {"-silent", "-debug2"},
    {"-debug1"},
    {"-debug2"},
    {"-debug2", "-capoff", "-seox"},
    {"-debug3", "-wxon=x"},
    {"-optthru"},
    {"-optrm"},
    {"-notra"},
    {"-an"},
    {"-kh", "-q"},
    {"-kson==a", "-ksoff=b", "-seox", "-capoff"},
};

TEST(OskantReference, HandWrittenRomanUnderManySettings) {
    expectsameunder(Settings, HandWritten);
}

// The trace of debug 5 shows every call of the plain look-ahead, nested ones included, so its
// lines stay short.
TEST(OskantReference, DebugFiveTracesEveryCall) {
    const std::vector<std::string> inputs{
        "kana hangug sangeo dalgi\n", "kakkakkakkx\n",
        "KBS AI HanGug HAn\n",        "z@m ka@ a@i@a\n",
        "*kan *x han-guk\n",          "ka[x]ka\n//wxon >\nka[x>ka\n",
    };
    expectsameunder(
        {{"-debug5"}, {"-debug5", "-capoff"}, {"-debug5", "-seox"}, {"-debug5", "-delim=h"}},
        inputs);
}

// Words at and beyond the line limit: branching ones on which the look-ahead as written would
// take exponential time, long chains of syllables, long capital runs; the limit itself with and
// without a newline and a carriage return, and a NUL byte before or beyond it.
TEST(OskantReference, LongLinesAndTheLineLimit) {
    const auto repeated = [](std::string_view unit, std::size_t size, std::string_view end) {
        std::string s;
        while (s.size() + unit.size() + end.size() <= size)
            s += unit;
        while (s.size() + end.size() < size)
            s += unit[s.size() % unit.size()];
        return s + std::string{end};
    };
    std::vector<std::string> inputs{
        repeated("kakk", 7997, "x") + "\n",
        repeated("kakk", 7997, "a") + "\n",
        repeated("a", 7997, "") + "\n",
        repeated("sangeo", 7997, "") + "\n",
        repeated("hangug", 7997, "x") + "\n",
        repeated("HanGug", 7997, "") + "\n",
        repeated("KA", 7997, "") + "\n",
        repeated("AI", 3000, "") + "\n",
        repeated("ka-", 7997, "") + "\n",
        repeated("ka ", 7997, "") + "\r\n",
        repeated("x", 7996, "") + "\r\n",
        repeated("x", 7997, "") + "\r\n",
        "ka\n" + repeated("x", 7998, "") + "\n",
        "ka\n" + repeated("x", 7998, ""),
        "ka\n" + repeated("x", 7999, ""),
        "ka\n" + repeated("x", 7998, "") + "\r",
        repeated("x", 7997, "") + "\nka\n" + repeated("x", 8100, "") + "\nka\n",
        repeated("x", 7998, "") + std::string(1, '\0') + "\n",
        repeated("x", 8500, "") + std::string(1, '\0') + repeated("x", 500, "") + "\n",
        "ka\n//wxon " + repeated("x", 20, "") + "\nka\n",
        "ka\n//wxon " + repeated("x", 19, "") + " y\nka" + repeated("x", 19, "") + "y\n",
    };
    expectsameunder({{}, {"-capoff"}, {"-seox"}, {"-debug2", "-silent"}}, inputs);
}

// The command line: help and edition, refusals, debug numbers, parameters, the consistency
// check, and the head lines, with the same small input throughout.
TEST(OskantReference, CommandLines) {
    const std::string x19(19, 'x');
    const std::vector<Args> arglists{
        {"-?"},
        {"//?x"},
        {"-dosv", "-?", "-hello"},
        {"-hello", "-?"},
        {"--help"},
        {"--version"},
        {"-silent", "--help"},
        {"-an", "--version"},
        {"--helpx"},
        {"--"},
        {"-"},
        {"//"},
        {"x"},
        {"-capoff", "text.txt"},
        {"/x"},
        {"-debug0"},
        {"-debug6"},
        {"-debug"},
        {"-debug 3"},
        {"-debug\t+3"},
        {"-debug-3"},
        {"-debug03"},
        {"-debug00000000000000000000001"},
        {"-debug99999999999999999999999"},
        {"-debug4x"},
        {"-Debug3"},
        {"-SILENT"},
        {"-silentx"},
        {"-CAPOFF"},
        {"-Capoff"},
        {"-nath"},
        {"-nath="},
        {"-nath= =x"},
        {"-nath = #"},
        {"-delim=="},
        {"-delim = _"},
        {"-delim_"},
        {"-delim="},
        {"-wxon="},
        {"-wxon=" + x19, "-wxoff=" + x19},
        {"-wxon=" + x19 + "y"},
        {"-wxoff= " + x19 + "y z"},
        {"-kson=" + x19 + "yy"},
        {"-wxon==x", "-wxoff==", "-kson==a", "-ksoff=="},
        {"-debug3", "-wxon=ab", "-kson", "-ksoff= =x", "-wxoff  cd ef"},
        {"-kw", "-jh"},
        {"-an"},
        {"-an", "-kh"},
        {"-kh"},
        {"-kh", "-q"},
        {"-q", "-an"},
        {"-kh", "-kson=<<"},
        {"-an", "-kson=x"},
        {"-quiet", "-anything"},
        {"-dosvkova", "-capoffx", "-seoxy"},
        {"-capoff", "-ksoff=b", "-kson=a", "-seox", "-kw", "-capon"},
        {"-optrm", "-capoff", "-kw", "-seox"},
        {"-optthru", "-capoff"},
        {"-silent", "-capoff", "-debug1"},
        {"-jnew", "-jold", "-vtrig", "-ntrig", "-dump", "-vvoice", "-nvoice", "-norm"},
        {"-notra", "-trans", "-outwx", "-inwx", "-optdft"},
    };
    expectsameunder(arglists, {"han [x] KBS\n//capoff\nHAN\n"});
}

// The round-trip documents, which hold every kind of piece and option line against settings
// drawn from every value, through veldra; its output goes to both oskants with the settings of
// the case, and again under a few more.
TEST(OskantReference, VeldraOutputOfRoundTripDocuments) {
    int failures = 0;
    for (std::uint32_t seed = 1; seed <= 400 && failures < 5; ++seed) {
        std::mt19937 rng(seed);
        testsupport::Choices choices(rng);
        const testsupport::RoundTripCase c = testsupport::makeroundtrip(choices, 40);
        const testsupport::FilterRun roman = testsupport::runveldra(c.veldraargs, c.document);
        std::vector<Args> arglists{c.oskantargs};
        if (seed % 4 == 0) arglists.push_back({"-capoff", "-seox"});
        if (seed % 4 == 1) arglists.push_back({"-debug2"});
        if (seed % 4 == 2) arglists.push_back({"-silent", "-debug2", "-optthru"});
        for (const Args& args : arglists) {
            if (const std::optional<std::string> d = compare(args, roman.out)) {
                ADD_FAILURE() << "seed " << seed << ": " << *d;
                ++failures;
            }
        }
    }
}

// Inputs that fuzzing of oskant starts from, cut into arguments and text as the fuzz targets
// cut them.
TEST(OskantReference, FuzzSeeds) {
    namespace fs = std::filesystem;
    int seen = 0;
    for (const char* dir :
         {FUZZ_CORPUS_DIR "/fuzz_oskant", FUZZ_CORPUS_DIR "/fuzz_oskant_reference"}) {
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()};
            const fuzzentry::FilterInput input = fuzzentry::splitinput(bytes);
            expectsame(input.args, input.text, e.path().filename().string());
            ++seen;
        }
    }
    EXPECT_GT(seen, 4);
}

// Random bytes: any byte, with the ones that rules turn on made frequent, option lines of every
// keyword with parameters of any bytes, NUL bytes, CR LF and long lines, under random settings.
class Soup {
  public:
    explicit Soup(std::uint32_t seed) : rng_(seed) {}

    Args args() {
        static const std::vector<std::string> options{
            "-capoff", "-seox",    "-dosv",    "-delim=_",   "-delim=a", "-delim==",
            "-nath=#", "-nath=k",  "-wxon=>>", "-wxoff=<<",  "-wxon",    "-wxoff",
            "-wxon=a", "-wxoff=@", "-outwx",   "-notra",     "-optthru", "-optrm",
            "-silent", "-debug1",  "-debug2",  "-debug3",    "-an",      "-kh",
            "-q",      "-kson=<<", "-capon",   "-wxoff=<ks", "-wxon=\r"};
        Args a;
        for (int i = below(4); i > 0; --i)
            a.push_back(options[below(static_cast<int>(options.size()))]);
        return a;
    }

    std::string document() {
        std::string text;
        for (int lines = below(12); lines > 0; --lines) {
            text += below(5) == 0 ? optionline() : textline();
            text += below(6) == 0 ? "\r\n" : "\n";
        }
        if (below(4) == 0) text += textline();  // a last line without its newline
        return text;
    }

  private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string piece() {
        static const std::vector<std::string> pieces{
            "ka",       "han",  "Guk",  "KBS",  "AI", "sangeo", "kakk", "@",  "@i",   "z",
            "x",        "ng",   "0",    "*",    "*a", "#",      "-",    "_",  "<ks:", "<ks:b0a1>",
            "<ks: 1 2", "[",    "]",    "<<",   ">>", " ",      "\t",   "\r", "//",   "\x82\xa0",
            "\x82",     "\xb1", "\xfd", "\xff", "1",  "a",      "e",    "h"};
        switch (below(8)) {
            case 0:
                return std::string(1, static_cast<char>(below(256)));
            case 1:
                return std::string(1, static_cast<char>('A' + below(58)));
            default:
                return pieces[below(static_cast<int>(pieces.size()))];
        }
    }

    std::string textline() {
        std::string line;
        const int pieces = below(20) == 0 ? 2000 : below(16);
        for (int i = 0; i < pieces; ++i)
            line += piece();
        if (below(40) == 0) line.insert(line.size() / 2, 1, '\0');
        for (char& c : line) {
            if (c == '\n') c = ' ';
        }
        return line;
    }

    std::string optionline() {
        static const std::vector<std::string> keywords{
            "kw",    "jh",    "an",    "kh",     "capon",  "capoff",  "jnew",  "dump",  "q",
            "jold",  "vtrig", "ntrig", "vvoice", "nvoice", "norm",    "seox",  "dosv",  "notra",
            "trans", "inwx",  "outwx", "optrm",  "optdft", "optthru", "delim", "nath",  "wxon",
            "wxoff", "kson",  "ksoff", "silent", "debug5", "hello",   "",      "OutWx", "DELIM"};
        std::string line = below(4) == 0 ? " \t//" : "//";
        line += keywords[below(static_cast<int>(keywords.size()))];
        for (int i = below(4); i > 0; --i)
            line += below(3) == 0 ? std::string(1, below(2) == 0 ? ' ' : '=') : piece();
        if (below(30) == 0) line += " " + std::string(20, 'y');
        for (char& c : line) {
            if (c == '\n') c = ' ';
        }
        return line;
    }

    std::mt19937 rng_;
};

TEST(OskantReference, RandomByteSoup) {
    int failures = 0;
    for (std::uint32_t seed = 1; seed <= 1500 && failures < 5; ++seed) {
        Soup soup(seed);
        const Args args = soup.args();
        const std::string input = soup.document();
        if (const std::optional<std::string> d = compare(args, input)) {
            ADD_FAILURE() << "seed " << seed << ": " << *d;
            ++failures;
        }
    }
}

}  // namespace
