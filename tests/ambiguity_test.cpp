// The notice of ambiguous settings: each rule that draws it, with a document that does not come
// back through veldra and oskant under such settings, the ordinary settings that never draw it,
// and when the notice is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/gaiji_notation.hpp"
#include "tests/support/round_trip.hpp"

namespace {

using testsupport::expand;

// reason is the notice's text after "ambiguous settings: ", matched word for word. args go to
// veldra alone.
struct Rule {
    const char* reason;
    std::vector<std::string> args;
    const char* document;  // gaiji in braces; comes back changed
};

// Each row must draw its own reason and no second notice, since the test compares the whole of
// standard error. Some rules need two options together: "-delim=_" is ordinary by itself, as the
// next test shows, and becomes ambiguous only with -seox.
const Rule rules[] = {
    {"the WX-on mark is empty", {"-wxon"}, "Seoul\n"},
    {"the WX-off mark is empty", {"-wxoff"}, "{ka}\n"},
    {"the WX-on and WX-off marks are equal", {"-wxon=|", "-wxoff=|"}, "a|b\n"},
    {"the WX-on mark holds the WX-off mark", {"-wxon=([)"}, "a([)b\n"},
    {"the WX-off mark begins with the WX-on mark", {"-wxoff=]]"}, "a]b\n"},
    {"the WX-on mark overlaps itself", {"-wxon=1]1"}, "a1]\n"},
    {"the WX-on mark ends in a beginning of the WX-off mark",
     {"-wxon=!(:", "-wxoff=(:("},
     "a!(:b\n"},
    {"the WX-on mark begins with a lead byte", {"-wxon=\x81]"}, "Seoul\n{ka}\n"},
    {"the WX-off mark holds a byte from 0x80 up", {"-wxoff=\xa1"}, "{ka}\xa1{ka}\n"},
    {"the WX-on mark holds a letter", {"-wxon=]x"}, "a]xb\n"},
    {"the WX-off mark holds a letter", {"-wxoff=k"}, "{ka}\n"},
    {"the WX-on mark holds the nathsori prefix", {"-wxon=]*"}, "a]*{ka}\n"},
    {"the WX-off mark holds the nathsori prefix", {"-wxoff=*"}, "{*k}\n"},
    {"the WX-off mark begins with the delimiter", {"-wxoff=-["}, "{han}Seoul\n"},
    {"the WX-off mark begins with \"0\"", {"-wxoff=0"}, "{*0}:0\n"},
    {"the WX-off mark begins with \"@\"", {"-wxoff=@"}, "{sa}@\n"},
    {"the WX-off mark begins with \"_\" and old letters are on", {"-seox", "-wxoff=_"}, "{*k}_\n"},
    {"the WX-on mark holds \"@\" and old letters are on", {"-seox", "-wxon=@]"}, "a@]b\n"},
    {"the WX-off mark is \"<\"", {"-wxoff=<"}, "ks:00 1{ka}\n"},
    {"the nathsori prefix is \"<\"", {"-nath=<"}, "{*ks}: 1 2\n"},
    {"the WX-off mark is \"/\" or begins with \"//\"", {"-wxoff=/"}, "/x\n"},
    {"the WX-on mark is \"/\" or begins with \"//\"", {"-wxon=/"}, "//outwx\n/1\n"},
    {"a WX mark holds a newline or ends in a carriage return", {"-wxon=]\r"}, "Seoul\n"},
    {"the delimiter or the nathsori prefix is a newline or a carriage return",
     {"-delim=\r"},
     "{hak}{kyo}\n"},
    {"the delimiter is a blank", {"-delim"}, "{hak} {kyo}\n"},
    {"the delimiter is a letter, \"0\" or \"@\"", {"-delim=k"}, "{kak}{ka}\n"},
    {"the nathsori prefix is a letter, \"0\" or \"@\"", {"-nath=k"}, "{ka}\n"},
    {"the delimiter and the nathsori prefix are equal",
     {"-capon", "-delim=*", "-nath=*"},
     "{ka}{*a}\n"},
    {"the delimiter is a byte from 0x80 up", {"-delim=\x81"}, "{han}\x81\x40\n"},
    {"the nathsori prefix is a byte from 0x80 up", {"-nath=\xa1"}, "\xa1{ka}\n"},
    {"the delimiter is \"_\" and old letters are on", {"-seox", "-delim=_"}, "{*k}{ka}\n"},
    {"the nathsori prefix is \"_\" and old letters are on",
     {"-seox", "-capon", "-nath=_"},
     "{*k}{*p}\n"},
};

TEST(AmbiguousSettings, EveryRuleDrawsTheNoticeAndHasADocumentThatDoesNotComeBack) {
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.reason);
        const std::string document = expand(r.document);
        const testsupport::FilterRun roman = testsupport::runveldra(r.args, document);
        EXPECT_EQ(roman.status, 0);
        // The notice is a warning: the status stays 0 and the text is still converted.
        EXPECT_EQ(roman.err, std::string{"ambiguous settings: "} + r.reason + "\n");
        // oskant is given no options, so whatever it learns of veldra's settings has to come from
        // the romanised text itself.
        const testsupport::FilterRun back = testsupport::runoskant({}, roman.out);
        EXPECT_EQ(back.status, 0);
        // Inequality is what is wanted here: a document that came back whole would not show that
        // its rule matters. A failure prints the romanised text.
        EXPECT_NE(testsupport::textlines(back.out), testsupport::textlines(document))
            << testsupport::shown(roman.out);
    }
}

TEST(AmbiguousSettings, OrdinarySettingsDrawNoNotice) {
    // The empty list stands for the default settings, which must be clear too.
    const std::vector<std::vector<std::string>> ordinary{
        {},
        {"-delim=_"},
        {"-nath=#"},
        {"-wxon=>>", "-wxoff=<<"},
        {"-capon"},
        {"-vvoice"},
        {"-norm"},
        {"-seox"},
        {"-dosv"},
        {"-delim=="},
        {"-delim=+", "-nath=~"},
    };
    // The document holds the very marks that some lists set, such as ">>", "<<" and "_". Still no
    // notice may come, because it depends on the settings and not on the text.
    for (const std::vector<std::string>& args : ordinary) {
        // The text in the layout that the settings read.
        const bool dosv = !args.empty() && args.front() == "-dosv";
        // Only the first word is looked at, so a list that uses -dosv must begin with it to get
        // the DOS/V document.
        const std::string document = expand(dosv ? "{!han}{!kuk} Seoul >> << [x] *0 _ @ a]b\n"
                                                 : "{han}{kuk} Seoul >> << [x] *0 _ @ a]b\n");
        const testsupport::FilterRun roman = testsupport::runveldra(args, document);
        // front() may not be called on an empty vector, hence the test in the message.
        EXPECT_EQ(roman.err, "") << (args.empty() ? "" : args.front());
    }
}

// Once when the settings become ambiguous, on the command line or at an option line; again only
// after they have been clear; never under q.
TEST(AmbiguousSettings, NoticeComesOnceEachTimeTheSettingsBecomeAmbiguous) {
    // err is all of standard error, so an empty string means that no notice came.
    struct Case {
        std::vector<std::string> args;
        const char* document;
        const char* err;
    };
    // In the second case "//wxon" empties the mark and draws the notice. "//wxon x" breaks another
    // rule, a letter in the mark, but the settings were ambiguous already, so nothing is written.
    // "//wxon ]" clears them, and the last "//wxon" draws the notice again. In the last case the
    // settings must be clear after each option line, not just at the end.
    const Case cases[] = {
        {{"-wxon"}, "a\n//wxon x\nb\n", "ambiguous settings: the WX-on mark is empty\n"},
        {{},
         "a\n//wxon\nb\n//wxon x\nc\n//wxon ]\nd\n//wxon\n",
         "ambiguous settings: the WX-on mark is empty\n"
         "ambiguous settings: the WX-on mark is empty\n"},
        {{"-q", "-wxon"}, "a\n//wxon x\n", ""},
        {{}, "//q\n//wxon\na\n", ""},
        {{}, "//wxon >>\n//wxoff <<\n//delim _\na\n", ""},
    };
    for (const Case& c : cases) {
        const testsupport::FilterRun roman = testsupport::runveldra(c.args, c.document);
        EXPECT_EQ(roman.status, 0);
        EXPECT_EQ(roman.err, c.err) << c.document;
    }
}

}  // namespace
