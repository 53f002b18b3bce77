// End-to-end tests: the built veldra run on tables of (arguments, input, output, messages,
// status), the shared conversion tables among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.hpp"
#include "veldra_cases.hpp"

namespace {

using veldratest::Case;
using veldratest::expand;

const std::string helptext =
    "VELDRA .. ZOLT-KOVA Hangul Gaiji to WX-Roman translator - ed 1.41, 1996/6\n"
    "          for the KOVA-4 Hangul gaiji set in the PC-98 and DOS/V layouts.\n"
    "          WX-Roman after the roman translation table that comes with the set.\n"
    "options ( -opt and //opt are identical in command line ):\n"
    "      //?                help and exit.\n"
    "\n"
    "      //wxon[=]<string>  specify 'WX-on' mark.            default \"]\"\n"
    "      //wxoff[=]<string> specify 'WX-off' mark.           default \"[\"\n"
    "      //delim[=]<D>      generate <D> as roman delimiter. default '-'\n"
    "      //capon            generate UpperCase as delimitor\n"
    "      //capoff           use delimiter.                   default\n"
    "      //nath[=]<C>       generate <C> as nathsori prefix. default '*'\n"
    "\n"
    "      //vvoice           \"hak-kyo ga-seo gong-bu-han-da\"\n"
    "      //nvoice           \"hak-kyo ka-seo kong-bu-han-da\"  default\n"
    "      //norm             \"hak-kyo ka-seo kong-pu-han-ta\"\n"
    "\n"
    "      //optthru          //option passed thru to output.  default\n"
    "      //optrm            //option removed from output\n"
    "      //dosvkova         takes care of DOS/V-ver KOVA-IV Gaiji\n"
    "                                 (default 98-ver KOVA-IV)\n";

// What --help writes after the help list; "?" writes the list alone.
const std::string helptail = "      --help, --version  this help, or the edition, and exit.\n";
const std::string nofile = "no <filename> accepted\n";
const std::string digits7997(7997, '1');

const std::vector<Case> clicases{
    // Help and version.
    {"help -?", {"-?"}, "{hak}\n", "", helptext},
    {"help //?", {"-q", "//?"}, "", "", helptext},
    {"help -?x", {"-?x", "file"}, "", "", helptext},
    {"help --help", {"--help"}, "", helptext + helptail},
    {"--help after options, before a file name",
     {"-delim=_", "--help", "notes.txt"},
     "{hak}\n",
     helptext + helptail},
    {"version", {"--version"}, "{hak}\n", "veldra 1.41\n"},
    // Arguments that are no options, and bad options.
    {"file name", {"notes.txt"}, "", "", nofile, 1},
    {"file name after options", {"-delim=_", "notes.txt"}, "{hak}\n", "", nofile, 1},
    {"single slash", {"/dosv"}, "", "", nofile, 1},
    {"empty argument", {""}, "", "", nofile, 1},
    {"lone dash does nothing", {"-", "//"}, "{hak}\n", "hak\n"},
    {"unknown option", {"-foo%s"}, "", "", "unknown or illegal option \"foo%s\"\n", 1},
    {"nath without character", {"-nath"}, "", "", "unknown or illegal option \"nath\"\n", 1},
    {"SILENT", {"-SILENT"}, "", "", "unknown or illegal option \"SILENT\"\n", 1},
    {"Debug3", {"-Debug3"}, "", "", "unknown or illegal option \"Debug3\"\n", 1},
    {"keywords ignore case", {"-CAPON", "-Nvoice", "-silent"}, "{ka}\n", "//capon\nKa\n"},
    {"debug0", {"-debug0"}, "", "", "-debug0 opt out of range\n", 1},
    {"debug6", {"//debug6"}, "", "", "-debug6 opt out of range\n", 1},
    {"debug alone", {"-debug"}, "", "", "-debug opt out of range\n", 1},
    {"debug huge",
     {"-debug99999999999999999999"},
     "",
     "",
     "-debug99999999999999999999 opt out of range\n",
     1},
    {"debug negative", {"-debug-3"}, "", "", "-debug-3 opt out of range\n", 1},
    {"debug3 trace", {"-debug 3", "-wxon=<<"}, "", "//wxon <<\n", "debug3: //opt wxon: <<\n"},
    // String parameters.
    {"parameter 19 bytes", {"-wxon=1234567890)(+=^%$#~"}, "", "//wxon 1234567890)(+=^%$#~\n"},
    {"parameter 20 bytes",
     {"-wxon=12345678901234567890"},
     "",
     "",
     "line #00000, parameter too long: \"//opt wxon 12345678901234567890.. \"\n",
     1},
    {"parameter too long on option line",
     {},
     "a\n//wxoff %s345678901234567890 x\n",
     "[a]\n",
     "line #00002, parameter too long: \"//opt wxoff %s345678901234567890 x.. \"\n",
     1},
    // The consistency check.
    {"an notice", {"-an"}, "", "", "PRUMEL/DANWIT: //kw is auto-set for //an\n"},
    {"an quiet", {"-an", "-q"}, "", ""},
    {"kh notice", {"-kh"}, "", "", "PRUMEL/DANWIT: //jh is auto-set for //kh \n"},
    {"an then kh", {"-an", "-kh"}, "", "", "PRUMEL/DANWIT: //kw is auto-set for //an\n"},
    {"kw and jh", {"-kw", "-jh"}, "", "", "PRUMEL/DANWIT: cannot accept both //kw AND //jh\n", 1},
    // The re-emission at the head.
    {"head order", {"-wxon=<<", "-delim=_"}, "{hak}{kyo}\n", "//delim _\n//wxon <<\nhak_kyo\n"},
    {"head under optrm", {"-wxon=<<", "-delim=_", "-optrm"}, "", ""},
    {"head full order",
     {"-seox", "-wxoff=((", "-nath=+", "-capon", "-delim=x", "-delim=="},
     "",
     "//delim ==\n//nath +\n//capon\n//wxoff ((\n//seox\n"},
    {"head parameters beginning with =",
     {"-wxon==>", "-nath=+", "-wxoff==("},
     "",
     "//nath +\n//wxon ==>\n//wxoff ==(\n"},
    {"head capoff", {"-capoff"}, "", "//capoff\n"},
    // Option lines.
    {"option lines under optdft",
     {},
     "//nvoice\n//delim _\n//kw\n  //capon\n//hello\n//\n// dosv\n//dosvkova\n//optdft\n/ /x\n",
     "//delim _\n//kw\n  //capon\n//hello\n//\n// dosv\n[/ /x]\n"},
    {"option lines under optthru",
     {"-optthru"},
     "//dosv\n \t//capon\n//optrm\n//delim _\n{!ka}\n",
     "//dosv\n \t//capon\nKa\n"},
    {"option lines under notra", {"-notra"}, "{hak}\n//trans\n{hak}\n", "{hak}\n//trans\nhak\n"},
    {"notra and trans passed on",
     {},
     "//notra\nSeoul {hak}\n//TRANS\nSeoul\n",
     "//notra\nSeoul {hak}\n//TRANS\n[Seoul]\n"},
    // After a line "//outwx" goes out, the next line translated opens with the WX-on mark.
    {"outwx owes the wxon mark", {}, "//outwx\n{ka}\n{ka}\n", "//outwx\n]ka\nga\n"},
    {"outwx then inwx", {}, "//outwx\n//inwx\n{ka}\n", "//outwx\n//inwx\nka\n"},
    {"outwx owes it to an empty line",
     {"-optthru"},
     "//outwx\n//notra\n{ka}\n//trans\n\n{ka}\n",
     "//outwx\n//notra\n{ka}\n//trans\n]\nka\n"},
    {"outwx owes the mark then in force",
     {},
     "//outwx\n//wxon >>\n{ka}\n",
     "//outwx\n//wxon >>\n>>ka\n"},
    {"outwx under optrm", {"-optrm"}, "//outwx\n{ka}\n", "ka\n"},
    // Lines and their limits.
    {"empty input", {}, "", ""},
    {"blank line", {}, "  \t\n", "  \t\n"},
    {"7997 bytes and LF", {}, digits7997 + "\n", digits7997 + "\n"},
    {"7998 bytes and LF", {}, "a\n" + digits7997 + "1\n", "[a]\n", "line #2 too long\n", 1},
    {"7998 bytes last line", {}, digits7997 + "1", digits7997 + "1\n"},
    {"NUL byte", {}, std::string{"ab\nc\0d\n", 7}, "[ab]\n", "line #2 holds a NUL byte\n", 1},
    {"CR LF",
     {"-delim=_"},
     "{hak}{kyo} Seoul\r\n1+2\r\n//wxon >\r\n//q\r\n\r\nx\n",
     "//delim _\nhak_kyo [Seoul]\r\n1+2\r\n//wxon >\r\n\r\n[x>\n"},
    {"CR LF untranslated", {"-notra"}, "{hak}\r\n", "{hak}\r\n"},
    {"CR ending the last line", {}, "a\r", "[a]\r\n"},
    {"lone CR kept", {}, "1\r2\n", "1\r2\n"},
};

void runtable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::RunResult r =
            testsupport::runprogram(VELDRA_PATH, c.args, expand(c.input));
        EXPECT_EQ(r.out, expand(c.out));
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
}

TEST(VeldraProgram, Options) {
    runtable(clicases);
}

// --help goes to standard output, where a write error is an error as for any output; "?" leaves
// standard output alone.
TEST(VeldraProgram, HelpStreams) {
    const testsupport::RunResult full =
        testsupport::runprogram("/bin/sh", {"-c", VELDRA_PATH " --help > /dev/full"}, "");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, "");
    EXPECT_EQ(full.err, "write error on standard output: No space left on device\n");
    const testsupport::RunResult question =
        testsupport::runprogram("/bin/sh", {"-c", VELDRA_PATH " '-?' > /dev/full"}, "");
    EXPECT_EQ(question.status, 0);
    EXPECT_EQ(question.err, helptext);
    // The help of "?" is all the run writes: when standard error cannot take it, the run failed.
    const testsupport::RunResult lost =
        testsupport::runprogram("/bin/sh", {"-c", VELDRA_PATH " '-?' 2>/dev/full"}, "");
    EXPECT_EQ(lost.status, 1);
}

TEST(VeldraProgram, RomaniserCases) {
    runtable(veldratest::romanisercases);
}
TEST(VeldraProgram, EmitterCases) {
    runtable(veldratest::emittercases);
}

}  // namespace
