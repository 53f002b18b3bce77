/*
 * Checks how options reach kova::FilterSettings and how they leave it again as lines. The Options
 * tests send whole command lines through walk(), which runs kova::walkcommandline against sinks in
 * memory, and compare the settings, both streams and the status. The OptionLines tests work one
 * level lower: where the option text of a line starts, which keyword it holds, whether a line is
 * consumed or written on, and how settings are re-emitted and parsed back with kova::setopt. The
 * last test follows which source a small kova::SetupCache drops when it is full.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/fatal.hpp"
#include "common/option_lines.hpp"
#include "common/options.hpp"
#include "common/settings.hpp"
#include "common/setup_cache.hpp"
#include "common/streams.hpp"

namespace {

// The help text is cut in the middle of a line, so the expected "HELP line\n" holds only if the
// pieces are written back to back with nothing between them.
constexpr std::array<std::string_view, 2> helplines{"HELP ", "line\n"};
const kova::ProgramInfo program{"tester", helplines, "9.99", "TAIL\n"};

// The outcome of one command line: settings, what went to each stream, and the status.
struct Walk {
    kova::FilterSettings settings;
    std::string out;
    std::string err;
    // Stays 0 unless a ProgramExit brings another value, so 0 does not tell a finished walk from
    // one ended by an exit of status 0.
    int status = 0;
};

// Starts from fresh settings and catches ProgramExit itself, so a test can still look at the
// settings and the text produced before the exit.
Walk walk(std::vector<std::string_view> args) {
    Walk w;
    kova::StringSink outsink;
    kova::StringSink errsink;
    {
        kova::OutBuffer out(outsink);
        kova::OutBuffer err(errsink);
        try {
            kova::walkcommandline(w.settings, args, program, out, err);
        } catch (const kova::ProgramExit& e) {
            w.status = e.status;
            // The exit message goes into the buffer that also takes the notes, so err holds both
            // in the order they arose.
            err.put(e.message);
        }
        // The sinks are read below, so whatever the buffers still hold has to be flushed into them
        // first.
        out.flush();
        err.flush();
    }
    w.out = outsink.text;
    w.err = errsink.text;
    return w;
}

TEST(Options, KeywordsMatchByPrefixWithoutRegardToCase) {
    EXPECT_TRUE(walk({"-CAPON"}).settings.capon);
    EXPECT_TRUE(walk({"//Capon"}).settings.capset);
    EXPECT_TRUE(walk({"-dosvkova"}).settings.dosv);
    // The later option wins, and "capoffx" has to match capoff although it shares its first
    // letters with capon.
    EXPECT_FALSE(walk({"-capon", "-capoffx"}).settings.capon);
    EXPECT_TRUE(walk({"-quiet"}).settings.quiet);
    EXPECT_TRUE(walk({"-anything", "-q"}).settings.an);
    const Walk modes = walk({"-optthru", "-notra", "-outwx", "-seox", "-vvoice", "-norm"});
    EXPECT_EQ(modes.settings.optmode, kova::optthru);
    EXPECT_FALSE(modes.settings.trans);
    // outwx has no field of its own here: it shows as inwx being false.
    EXPECT_FALSE(modes.settings.inwx);
    EXPECT_TRUE(modes.settings.seox && modes.settings.seoxset && modes.settings.vvoice &&
                modes.settings.norm);
    // Opposite keywords share one field, so the last one given decides.
    EXPECT_FALSE(walk({"-vvoice", "-nvoice"}).settings.vvoice);
    EXPECT_FALSE(walk({"-jnew", "-jold"}).settings.jnew);
    EXPECT_FALSE(walk({"-vtrig", "-ntrig"}).settings.vtrig);
}

TEST(Options, CharacterParameters) {
    struct Case {
        std::string_view arg;
        char delim;
    };
    // Blanks and one "=" before the parameter are stepped over, and the first character after them
    // counts. So "-delim = _" gives '_', "-delim==" gives the second '=', and "-delim=ab" gives
    // 'a'. With nothing left the delimiter becomes a blank, and delimset is still true.
    const Case cases[] = {{"-delim=_", '_'}, {"-delim _", '_'}, {"-delim = _", '_'},
                          {"-delim_", '_'},  {"-delim", ' '},   {"-delim=", ' '},
                          {"-delim==", '='}, {"-delim=ab", 'a'}};
    for (const Case& c : cases) {
        const Walk w = walk({c.arg});
        EXPECT_EQ(w.settings.delim, c.delim) << c.arg;
        EXPECT_TRUE(w.settings.delimset) << c.arg;
    }
    EXPECT_EQ(walk({"-nath=#"}).settings.nath, '#');
    // Unlike delim, nath has no fallback: without a parameter it is refused as an illegal option.
    const Walk nath = walk({"-nath"});
    EXPECT_EQ(nath.status, 1);
    EXPECT_EQ(nath.err, "unknown or illegal option \"nath\"\n");
}

TEST(Options, StringParameters) {
    EXPECT_EQ(walk({"-wxon=<<"}).settings.wxon.view(), "<<");
    EXPECT_EQ(walk({"-wxon= <<"}).settings.wxon.view(), "<<");
    // A string parameter ends at the first blank after it, so the x is dropped.
    EXPECT_EQ(walk({"-wxoff <<  x"}).settings.wxoff.view(), "<<");
    const Walk empty = walk({"-wxon"});
    // A missing parameter is a valid, empty one. The wxonset flag is what tells it from an option
    // that was not given.
    EXPECT_EQ(empty.settings.wxon.view(), "");
    EXPECT_TRUE(empty.settings.wxonset);
    EXPECT_EQ(walk({"-wxon="}).settings.wxon.view(), "");
    EXPECT_EQ(walk({"-wxon=xxxxxxxxxxxxxxxxxxx"}).settings.wxon.view(), std::string(19, 'x'));
    // A parameter of 19 characters still fits, as above; one more ends the walk instead of being
    // cut. The message has the form used for option lines, with line number 00000 for the command
    // line.
    const Walk toolong = walk({"-wxoff=xxxxxxxxxxxxxxxxxxxx rest"});
    EXPECT_EQ(toolong.status, 1);
    EXPECT_EQ(toolong.err,
              "line #00000, parameter too long: \"//opt wxoff xxxxxxxxxxxxxxxxxxxx rest.. \"\n");
    const Walk kh = walk({"-kh", "-kson=<<"});
    EXPECT_EQ(kh.settings.kson.view(), "<<");
    // ksoff has a value although it was not given, so code that needs to know whether it was given
    // must look at ksoffset.
    EXPECT_EQ(kh.settings.ksoff.view(), "}");
    EXPECT_TRUE(kh.settings.ksonset);
    EXPECT_FALSE(kh.settings.ksoffset);
    // The parameter holds printf directives on purpose: they have to come out unchanged, which
    // fails if option text is ever used as a format.
    const Walk traced = walk({"-debug3", "-ksoff", "-kson=%s%n"});
    EXPECT_EQ(traced.err, "debug3: //opt ksoff: \ndebug3: //opt kson: %s%n\n");
}

TEST(Options, CommandLineExtrasAndErrors) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        std::string out;
        std::string err;
    };
    // The spellings of silent and debug are matched with regard to case, unlike the keywords
    // above. Debug numbers run from 1 to 5; 65539 is 65536 + 3 and would pass for 3 if it were cut
    // to 16 bits before the range check. An argument that starts with neither "-" nor "//" is
    // taken for a file name, even "/capon" and the empty one, while a bare "-" or "//" is
    // accepted. A preceding -q silences the note about an auto-set option.
    const Case cases[] = {
        {{"-?"}, 0, "", "HELP line\n"},
        {{"//?"}, 0, "", "HELP line\n"},
        {{"-?x", "file"}, 0, "", "HELP line\n"},
        // --help writes the help and its tail to standard output; the first answer ends the walk.
        {{"--help"}, 0, "HELP line\nTAIL\n", ""},
        {{"-capon", "--help", "old.txt", "--version"}, 0, "HELP line\nTAIL\n", ""},
        {{"--version", "--help"}, 0, "tester 9.99\n", ""},
        {{"--version"}, 0, "tester 9.99\n", ""},
        {{"-SILENT"}, 1, "", "unknown or illegal option \"SILENT\"\n"},
        {{"-Debug3"}, 1, "", "unknown or illegal option \"Debug3\"\n"},
        {{"//hello%s"}, 1, "", "unknown or illegal option \"hello%s\"\n"},
        {{"-debug0"}, 1, "", "-debug0 opt out of range\n"},
        {{"//debug6"}, 1, "", "-debug6 opt out of range\n"},
        {{"-debug"}, 1, "", "-debug opt out of range\n"},
        {{"-debug-3"}, 1, "", "-debug-3 opt out of range\n"},
        {{"-debug65539"}, 1, "", "-debug65539 opt out of range\n"},
        {{"-debug99999999999999999999999"},
         1,
         "",
         "-debug99999999999999999999999 opt out of range\n"},
        {{"-capon", "old.txt"}, 1, "", "no <filename> accepted\n"},
        {{"/capon"}, 1, "", "no <filename> accepted\n"},
        {{""}, 1, "", "no <filename> accepted\n"},
        {{"-kw", "-jh"}, 1, "", "PRUMEL/DANWIT: cannot accept both //kw AND //jh\n"},
        {{"-an"}, 0, "", "PRUMEL/DANWIT: //kw is auto-set for //an\n"},
        {{"-q", "-an"}, 0, "", ""},
        {{"-an", "-kh"}, 0, "", "PRUMEL/DANWIT: //kw is auto-set for //an\n"},
        {{"-kh"}, 0, "", "PRUMEL/DANWIT: //jh is auto-set for //kh \n"},
        {{"-", "//"}, 0, "", ""},
    };
    for (const Case& c : cases) {
        const Walk w = walk(c.args);
        // The first argument labels a failure, so a row needs at least one argument.
        EXPECT_EQ(w.status, c.status) << c.args.front();
        EXPECT_EQ(w.out, c.out) << c.args.front();
        EXPECT_EQ(w.err, c.err) << c.args.front();
    }
    EXPECT_FALSE(walk({"-silent"}).settings.verbose);
    const Walk debug = walk({"-debug 3", "-debug+5"});
    // Option number n sets index n - 1: 3 sets index 2 and 5 sets index 4. A blank or a plus sign
    // before the number is accepted, and flags from several options add up.
    EXPECT_EQ(debug.settings.debugflags, (std::array<bool, 5>{false, false, true, false, true}));
    const Walk an = walk({"-an", "-kh"});
    // -an brings in kw, and kw excludes jh, so the jh that -kh sets when it stands alone is left
    // off here.
    EXPECT_TRUE(an.settings.kw);
    EXPECT_FALSE(an.settings.jh);
}

// What an option line does under each mode, for veldra's list of the lines it consumes.
TEST(OptionLines, ModesDecideWhetherALineIsWrittenOn) {
    struct Case {
        std::int16_t mode;
        std::string_view line;
        bool written;
    };
    // A mode line is judged by the mode it switches to: "//optthru" is written on even under
    // optrm, and "//optrm" is consumed even under optthru. Under optdft, unknown and empty options
    // are written on, as is "//Trans", which is not on veldra's list.
    const Case cases[] = {
        {kova::optdft, "//nvoice", false}, {kova::optdft, "//delim _", true},
        {kova::optdft, "//kw", true},      {kova::optdft, "//dosvkova", false},
        {kova::optdft, "//hello", true},   {kova::optdft, "//", true},
        {kova::optdft, "//optdft", false}, {kova::optdft, "//optthru", true},
        {kova::optdft, "//optrm", false},  {kova::optthru, "//dosv", true},
        {kova::optthru, "//optrm", false}, {kova::optrm, "//optthru", true},
        {kova::optrm, "//kw", false},      {kova::optdft, "//silent", true},
        {kova::optdft, "//notra", true},   {kova::optdft, "//Trans", true},
    };
    kova::StringSink sink;
    kova::OutBuffer err(sink);
    for (const Case& c : cases) {
        // Fresh settings for each row, since a mode line changes optmode and would otherwise
        // decide the rows after it.
        kova::FilterSettings s;
        s.optmode = c.mode;
        const std::size_t at = kova::optiontext(c.line);
        // Stops the test before a failed search is used as an offset in substr.
        ASSERT_NE(at, kova::none) << c.line;
        EXPECT_EQ(kova::applyoptionline(s, c.line.substr(at), kova::veldraown, err).echo, c.written)
            << c.line;
    }
}

// Under optdft each program consumes what concerns it alone and passes the rest on.
TEST(OptionLines, WhichProgramConsumesWhichKeyword) {
    struct Row {
        std::string_view keyword;
        bool veldra;  // consumed by veldra
        bool oskant;
    };
    // Keywords stand here in the form optionkeyword returns, hence "q" and not "quiet". A row with
    // false twice is a line that both programs pass on under optdft.
    const Row rows[] = {
        {"vvoice", true, true}, {"nvoice", true, true},    {"norm", true, true},
        {"optdft", true, true}, {"dump", true, true},      {"q", true, true},
        {"trans", false, true}, {"notra", false, true},    {"dosv", true, false},
        {"delim", false, true}, {"capon", false, true},    {"capoff", false, true},
        {"nath", false, true},  {"wxon", false, true},     {"wxoff", false, true},
        {"inwx", false, true},  {"outwx", false, true},    {"kw", false, false},
        {"jh", false, false},   {"an", false, false},      {"kh", false, false},
        {"kson", false, false}, {"ksoff", false, false},   {"jnew", false, false},
        {"jold", false, false}, {"vtrig", false, false},   {"ntrig", false, false},
        {"seox", false, false}, {"optthru", false, false}, {"hello", false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(kova::inlist(r.keyword, kova::veldraown), r.veldra) << r.keyword;
        EXPECT_EQ(kova::inlist(r.keyword, kova::oskantown), r.oskant) << r.keyword;
    }
}

TEST(OptionLines, KeywordOfAnOptionText) {
    // The result is the keyword's own spelling, in lower case and without what follows it, ready
    // for a lookup with inlist. Unknown and empty text both give an empty string.
    EXPECT_EQ(kova::optionkeyword("OutWx"), "outwx");
    EXPECT_EQ(kova::optionkeyword("inwxfoo"), "inwx");
    EXPECT_EQ(kova::optionkeyword("quiet"), "q");
    EXPECT_EQ(kova::optionkeyword("delim=_"), "delim");
    EXPECT_EQ(kova::optionkeyword("hello"), "");
    EXPECT_EQ(kova::optionkeyword(""), "");
}

TEST(OptionLines, WhatCountsAsAnOptionLine) {
    // The offset is the one just past the slashes: two blanks and two slashes make 4. It may equal
    // the length of the line, as in the next case, and the option text is then empty.
    EXPECT_EQ(kova::optiontext("  //capon"), 4u);
    EXPECT_EQ(kova::optiontext("\t//"), 3u);
    EXPECT_EQ(kova::optiontext("/ /x"), kova::none);
    EXPECT_EQ(kova::optiontext("/x"), kova::none);
    EXPECT_EQ(kova::optiontext("   "), kova::none);
    EXPECT_EQ(kova::optiontext(""), kova::none);
    EXPECT_EQ(kova::optiontext("x //capon"), kova::none);
    // No blank is skipped after the slashes.
    kova::FilterSettings s;
    kova::StringSink sink;
    kova::OutBuffer err(sink);
    // The list holds dosv, yet the leading blank keeps the text from matching, so the line is
    // written on and the setting stays as it was.
    EXPECT_TRUE(
        kova::applyoptionline(s, " dosv", std::array<std::string_view, 1>{"dosv"}, err).echo);
    EXPECT_FALSE(s.dosv);
}

// Changes its argument: reemit clears the flags of what it writes, so a second call on the same
// settings gives no lines.
std::vector<std::string> emitted(kova::FilterSettings& s) {
    std::vector<std::string> lines;
    kova::reemit(s, kova::veldraheadlines, [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

TEST(OptionLines, ReemissionWritesCommandLineSettingsOnceInFixedOrder) {
    Walk w = walk({"-seox", "-wxon=<<", "-delim=_", "-capoff", "-delim=+", "-nath=#", "-wxoff"});
    // The order is fixed and does not follow the arguments. Of the two delimiters the last is
    // written, and an empty wxoff keeps the blank after its keyword.
    EXPECT_EQ(emitted(w.settings), (std::vector<std::string>{"//delim +", "//nath #", "//capoff",
                                                             "//wxon <<", "//wxoff ", "//seox"}));
    EXPECT_TRUE(emitted(w.settings).empty());  // the flags were cleared

    Walk rm = walk({"-wxon=<<", "-optrm"});
    EXPECT_TRUE(emitted(rm.settings).empty());
    // Under optrm nothing is written and the flag is not cleared either.
    EXPECT_TRUE(rm.settings.wxonset);

    // A parameter that begins with "=" gets one more, which the parser steps over.
    Walk eq = walk({"-delim==", "-wxoff==x", "-wxon=="});
    const std::vector<std::string> lines = emitted(eq.settings);
    EXPECT_EQ(lines, (std::vector<std::string>{"//delim ==", "//wxon ==", "//wxoff ==x"}));
    kova::FilterSettings back;
    kova::StringSink sink;
    kova::OutBuffer err(sink);
    // setopt takes the text after the slashes. For "//wxoff ==x" it steps over the blank and the
    // first "=" and keeps "=x"; with a single "=" the value would come back as "x".
    for (const std::string& line : lines)
        kova::setopt(back, std::string_view{line}.substr(2), err);
    EXPECT_EQ(back.delim, '=');
    EXPECT_EQ(back.wxon.view(), "=");
    EXPECT_EQ(back.wxoff.view(), "=x");
    // Not all settings from the command line are re-emitted: these three give no line.
    Walk none = walk({"-vvoice", "-dosv", "-kw"});
    EXPECT_TRUE(emitted(none.settings).empty());
}

}  // namespace

// The setups of the last few sources are kept; a source seen again gets the setup made for it,
// and one made longest ago makes room for a new one.
TEST(SetupCache, KeepsTheLastFewSetupsBySource) {
    kova::SetupCache<std::string, int, 3> cache;
    // Counts calls of the maker. The text alone cannot tell a kept setup from one made again,
    // because both read the same.
    int made = 0;
    const auto get = [&](int source) {
        return cache.get(source, [&](int s, std::string& setup) {
            ++made;
            setup = "setup " + std::to_string(s);
        });
    };
    EXPECT_EQ(get(1), "setup 1");
    EXPECT_EQ(get(2), "setup 2");
    // A hit does not make a setup younger: 1 is asked for again here and is still the one that 4
    // replaces. Were the order by last use, 2 would go instead.
    EXPECT_EQ(get(1), "setup 1");
    EXPECT_EQ(get(3), "setup 3");
    EXPECT_EQ(made, 3);
    EXPECT_EQ(get(4), "setup 4");  // in place of 1, made first
    EXPECT_EQ(get(2), "setup 2");
    EXPECT_EQ(made, 4);
    EXPECT_EQ(get(1), "setup 1");  // made again, in place of 2
    EXPECT_EQ(made, 5);
    EXPECT_EQ(get(3), "setup 3");
    EXPECT_EQ(get(4), "setup 4");
    EXPECT_EQ(made, 5);
    EXPECT_EQ(get(2), "setup 2");  // in place of 3
    EXPECT_EQ(made, 6);
}
