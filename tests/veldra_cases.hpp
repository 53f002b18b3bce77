// veldra's test cases as tables, shared by the in-process tests and the end-to-end tests of the
// built program. Gaiji are written in braces by their roman form (gaiji_notation.hpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/program_info.hpp"
#include "tests/support/gaiji_notation.hpp"

namespace veldratest {

using testsupport::expand;

// One run of veldra and what it must yield. The rows fill the fields by position, so the order of
// the fields is part of every table: a row that wants a status has to write err too, and a new
// field put in the middle would shift the values after it. The end-to-end test starts a new
// process for each row, so no setting, voicing or line count carries over to the next.
struct Case {
    // Goes into the failure trace through SCOPED_TRACE, where it tells which row of the loop
    // failed, since all rows share the same checks. A bare pointer is enough, as the rows give
    // string literals, which live as long as the program.
    const char* name;
    // The arguments after the program's path, which runprogram puts in front as argv[0]. No shell
    // sees them, so marks such as "<<" need no quoting, "" arrives as an empty argument, and an
    // entry stays one argument even with a blank in it: {"-debug 3", "-wxon=<<"} makes two, not
    // three.
    std::vector<std::string> args;
    // A hex escape takes in every hex digit that follows it, so a literal is split where the next
    // character is one: "\xec" "A\n" is the bytes EC 41 0A, while "\xecA" would be a single escape
    // too large for a char. "\x81\x40ta" needs no split, as t is no hex digit. A text with a NUL
    // has to give its length: std::string{"ab\nc\0d\n", 7} keeps all seven bytes, where the bare
    // literal would end after "c".
    std::string input;  // expanded
    // Begins with the settings from the command line that go out again as option lines, so -capon
    // puts "//capon" before the first text line. Expansion is needed here as well because gaiji
    // can come through untranslated, as they do under notra. With the default marks "[" turns
    // WX-Roman off and "]" turns it on again: "1996" in "(1996)" can stand bare, but "1-2" holds
    // the delimiter and becomes "[1-2]".
    std::string out;    // expanded
    // Not expanded, so braces would stand for themselves. The default makes silence a demand: a
    // row that leaves err out fails if veldra writes any message. Where several notices are due,
    // the row joins them in the order they are written, each with its own newline.
    std::string err = {};
    // Stays 0 for runs that only draw a notice, such as "ambiguous settings"; the rows where
    // veldra refuses an argument or a line expect 1. A child killed by a signal comes back from
    // runprogram as more than 128, so it matches neither.
    int status = 0;
};

// The romaniser: the worked examples of voicing, patchim, initial r and letters, and its edge
// cases.
inline const std::vector<Case> romanisercases{
    {"example1 vvoice",
     {"-vvoice"},
     "{hak}{kyo} {ka}{seo} {kong}{pu}{han}{ta}\n",
     "hak-kyo ga-seo gong-bu-han-da\n"},
    {"example1 nvoice",
     {},
     "{hak}{kyo} {ka}{seo} {kong}{pu}{han}{ta}\n",
     "hak-kyo ka-seo kong-bu-han-da\n"},
    {"example1 norm",
     {"-norm"},
     "{hak}{kyo} {ka}{seo} {kong}{pu}{han}{ta}\n",
     "hak-kyo ka-seo kong-pu-han-ta\n"},
    {"example1 norm over vvoice",
     {"-vvoice", "-norm"},
     "{hak}{kyo} {ka}{seo}\n",
     "hak-kyo ka-seo\n"},
    {"example1 capon",
     {"-capon"},
     "{hak}{kyo} {ka}{seo} {kong}{pu}{han}{ta}\n",
     "//capon\nHakKyo KaSeo KongBuHanDa\n"},
    {"example2 hangugeo", {}, "{han}{kuk}{eo}\n", "han-gug-eo\n"},
    {"example2 norm", {"-norm"}, "{han}{kuk}{eo}\n", "han-kuk-eo\n"},
    {"example2 capon", {"-capon"}, "{han}{kuk}{eo}\n", "//capon\nHanGugEo\n"},
    {"example2 variants", {}, "{mul}{i} {talk}{i} {kaps}{i}\n", "mur-i talg-i kaps-i\n"},
    {"example3 initial r", {}, "{sin}{ra} {pyeol}{ro} {kong}{ro}\n", "sin-la pyeol-lo kong-ro\n"},
    {"example3 r vvoice", {"-vvoice"}, "{sil} {ra}\n", "sil la\n"},
    {"example3 r nvoice", {}, "{sil} {ra}\n", "sil ra\n"},
    {"example4 letter", {}, "{han}{*k}{ta}\n", "han-*k-ta\n"},
    {"example4 capon", {"-capon"}, "{han}{*k}{ta}\n", "//capon\nHan*kTa\n"},
    {"patchim plain at run end", {}, "{han}{kuk} {kuk}\n", "han-guk kuk\n"},
    {"voicing over line end", {}, "{ka}\n{ta}\n", "ka\nda\n"},
    {"ascii letters break nothing", {}, "{ka}abc{ta}\n", "ka[abc]da\n"},
    {"punctuation breaks", {"-vvoice"}, "{ka}.{ta}{ka},{ta}\n", "ka.ta-ga,ta\n"},
    {"ideographic space nvoice", {}, "{ka}\x81\x40{ta}\n", "ka\x81\x40ta\n"},
    {"ideographic space vvoice",
     {"-vvoice"},
     "{ka}\x81\x40{ta}\n",
     "ka\x81\x40"
     "da\n"},
    {"ideographic full stop",
     {},
     "{ka}\x81\x42{ta}\n",
     "ka\x81\x42"
     "da\n"},
    {"full-width full stop", {"-vvoice"}, "{ka}\x81\x44{ta}\n", "ka\x81\x44ta\n"},
    {"full-width comma", {"-vvoice"}, "{ka}\x81\x43{ta}\n", "ka\x81\x43ta\n"},
    {"tab breaks under nvoice", {}, "{ka}\t{ta}\n", "ka\tta\n"},
    {"kana breaks nothing",
     {},
     "{ka}\xb1{ta}\n",
     "ka\xb1"
     "da\n"},
    {"letter neither voices nor is voiced",
     {},
     "{ka}{*k}{ta} {kuk}{*a}{ta}\n",
     "ka-*k-ta kuk-*a-ta\n"},
    {"letter zero", {}, "{*0}\n", "*0\n"},
    {"capon lower-case prefix",
     {"-capon", "-nath=x"},
     "{han}{*k}\n",
     "//nath x\n//capon\nHanXk\n",
     "ambiguous settings: the nathsori prefix is a letter, \"0\" or \"@\"\n"},
    {"blank delimiter",
     {"-delim"},
     "{hak}{kyo}\n",
     "//delim  \nhak kyo\n",
     "ambiguous settings: the delimiter is a blank\n"},
    {"delimiter option line", {}, "//delim _\n{hak}{kyo}\n", "//delim _\nhak_kyo\n"},
    {"seox", {"-seox"}, "{hak}{kyo} {kkwong}\n", "//seox\nhak-kyo kkwong\n"},
    {"dosv", {"-dosv"}, "{!hak}{!kyo}{!*nh}\n", "hak-kyo-*nh\n"},
    {"dosv option line", {}, "{ka}\n//dosv\n{!kyo}\n", "ka\ngyo\n"},
    {"pc98 EC41 is kel",
     {},
     "\xec"
     "A\n",
     "kel\n"},
    {"dosv F041 is song",
     {"-dosv"},
     "\xf0"
     "A\n",
     "song\n"},
    {"lead byte takes an ascii trail",
     {},
     "\x88"
     "Ab\n",
     "\x88"
     "A[b]\n"},
    {"lead byte at line end", {}, "ab\x88\n", "[ab]\x88\n"},
    {"pc98 lead before no trail byte",
     {},
     "\xec"
     "1996 \xf5\x7f\xeb\xfd\n",
     "\xec"
     "1996 \xf5\x7f\xeb\xfd\n"},
    {"bytes FD to FF stand alone",
     {},
     "a\xfd"
     "b\xfe\xff"
     "c\xfd\n",
     "[a]\xfd[b]\xfe\xff[c]\xfd\n"},
    {"kana A0 unchanged", {}, "\xa0\xdf\n", "\xa0\xdf\n"},
    {"pc98 bounds",
     {},
     "\xeb\x9e\xf5\x9f\n",
     "\xeb\x9e\xf5\x9f\n",
     "line #00001: F59F is a gaiji in the DOS/V layout only; is the text DOS/V (-dosv)?\n"},
};

// The notices of text that is no KOVA text of the layout read: each once a run, at the first
// place that shows it, none under q, nor for lines copied under notra or option lines; the
// output stays as it was. {!...} are DOS/V codes, {...} PC-98 codes, and the text "안녕" and "안"
// stands in UTF-8.
inline const std::string dosvnotice =
    " is a gaiji in the DOS/V layout only; is the text DOS/V (-dosv)?\n";
inline const std::string pc98notice =
    " is a gaiji in the PC-98 layout only; is the text PC-98 (without -dosv)?\n";
// Follows the line number directly, with no code, as it speaks of the line's text. It is a kind of
// its own beside the layout notices, and a run can draw both. In the row "utf-8 around ascii" it
// comes alone: the bytes E2 80 9C EC 95 88 EB 85 95 E2 80 9D pair up as E280 9CEC 9588 EB85 95E2
// 809D, and EB85 lies below EB9F, so no PC-98 code shows. One Hangul syllable alone on a line
// draws nothing, two in a row do.
inline const std::string utf8notice =
    " reads as UTF-8 Hangul; veldra reads Shift-JIS (kovaconv -reverse makes KOVA text of "
    "UTF-8)\n";
inline const std::vector<Case> noticecases{
    {"dosv text read as pc98",
     {},
     "ab\n{!ha}{!hak}{!han}\n{!hak}\n",
     "[ab]\n{!ha}{!hak}{!han}\n{!hak}\n",
     "line #00002: F95D" + dosvnotice},
    {"first dosv-only code",
     {},
     "{ka} \xf5\x9e \xf5\x9f\n",
     "ka ssaek \xf5\x9f\n",
     "line #00001: F59F" + dosvnotice},
    {"last dosv-only code", {}, "\xf9\xfc\n", "\xf9\xfc\n", "line #00001: F9FC" + dosvnotice},
    {"dosv empty slot and no trail byte", {}, "\xf9\xca\xf6\x7f\xf7\n", "\xf9\xca\xf6\x7f\xf7\n"},
    {"pc98 text read as dosv",
     {"-dosv"},
     "{!ka}\n{ka}{kyo}\n{kyo}\n",
     "ka\n{ka}{kyo}\n{kyo}\n",
     "line #00002: EBD0" + pc98notice},
    {"first pc98-only code",
     {"-dosv"},
     "\xeb\x9e\xeb\x9f\n",
     "\xeb\x9e\xeb\x9f\n",
     "line #00001: EB9F" + pc98notice},
    {"utf-8 hangul read as dosv",
     {"-dosv"},
     "\xec\x95\x88 ok\n\xec\x95\x88\xeb\x85\x95\n\xec\x95\x88\xeb\x85\x95\n",
     "\xec\x95\x88 [ok]\n\xec\x95\x88\xeb\x85\x95\n\xec\x95\x88\xeb\x85\x95\n",
     "line #00001: EC95" + pc98notice + "line #00002" + utf8notice},
    {"utf-8 around ascii",
     {"-dosv"},
     "say \xe2\x80\x9c\xec\x95\x88\xeb\x85\x95\xe2\x80\x9d!\r\n",
     "[say] \xe2\x80\x9c\xec\x95\x88\xeb\x85\x95\xe2\x80\x9d!\r\n",
     "line #00001" + utf8notice},
    {"invalid utf-8 is no utf-8",
     {"-dosv"},
     "\xec\x95\x88\xeb\x85\x95\xff\n\xed\xa0\x80\xec\x95\x88\xeb\x85\x95\n",
     "\xec\x95\x88\xeb\x85\x95\xff\n\xed\xa0\x80\xec\x95\x88\xeb\x85\x95\n",
     "line #00001: EC95" + pc98notice},
    {"quiet", {"-q"}, "{!hak}\n", "{!hak}\n"},
    {"quiet from an option line", {}, "//q\n{!hak}\n", "{!hak}\n"},
    {"notra lines are not looked at",
     {},
     "//notra\n{!hak}\n//trans\n{!han}\n",
     "//notra\n{!hak}\n//trans\n{!han}\n",
     "line #00004: F95F" + dosvnotice},
    {"option lines are not looked at", {}, "//hello {!hak}\n", "//hello {!hak}\n"},
    {"each kind once, after the layout changes",
     {},
     "{!hak}\n//dosv\n{!hak}{ka}\n{kyo}\n",
     "{!hak}\nhak{ka}\n{kyo}\n",
     "line #00001: F95E" + dosvnotice + "line #00003: EBD0" + pc98notice},
    {"shift-jis text draws none",
     {},
     "\x88\x9f\x82\xa0 \xfa\x40 {hak}{kyo} \xb1\xb2\n",
     "\x88\x9f\x82\xa0 \xfa\x40 hak-kyo \xb1\xb2\n"},
    {"dosv shift-jis text draws none",
     {"-dosv"},
     "\x88\x9f\x82\xa0 \xfa\x40\xea\xa4 {!hak}{!kyo}\n",
     "\x88\x9f\x82\xa0 \xfa\x40\xea\xa4 hak-kyo\n"},
};

// The emitter: plain and framed ASCII text, marks inside text, and the frames of the round trip.
inline const std::vector<Case> emittercases{
    {"table hakkyo", {}, "{hak}{kyo}\n", "hak-kyo\n"},
    {"table trailing word", {}, "{hak}{kyo} Seoul\n", "hak-kyo [Seoul]\n"},
    {"table leading word", {}, "Seoul {hak}{kyo}\n", "[Seoul] hak-kyo\n"},
    {"table joined word", {}, "{hak}{kyo}Seoul\n", "hak-kyo[Seoul]\n"},
    {"table digits", {}, "{hak}{kyo} (1996)\n", "hak-kyo (1996)\n"},
    {"table blank between", {}, "{hak} {kyo}\n", "hak kyo\n"},
    {"table wxon inside", {}, "a]b\n", "[a]][b]\n"},
    {"table wxoff inside", {}, "x[1]\n", "[x[1]]\n"},
    {"table delimiter", {}, "1-2\n", "[1-2]\n"},
    {"table plus", {}, "1+2\n", "1+2\n"},
    {"table bare wxon", {}, "(])\n", "(])\n"},
    {"blanks outside the frame", {}, "  ab  \n", "  [ab]  \n"},
    {"blanks only", {}, " \t \n", " \t \n"},
    {"at sign", {}, "1@2\n", "[1@2]\n"},
    {"lone wxoff between runs", {}, "{ka}[{ta}\n", "ka[[]da\n"},
    {"wxon first", {}, "]abc\n", "[]][abc]\n"},
    {"wxon before trailing blanks", {}, "ab]  \n", "[ab]]  \n"},
    {"double-byte between runs",
     {},
     "{ka}\x82\xa0{ta}\n",
     "ka\x82\xa0"
     "da\n"},
    {"kana after framed text", {}, "ab\xb1\n", "[ab]\xb1\n"},
    {"blank between a run and the line end", {}, "{hak}{kyo} \n{ka}\n", "hak-kyo \nka\n"},
    {"blank between a run and the line end vvoice",
     {"-vvoice"},
     "{hak}{kyo} \n{ka}\n",
     "hak-kyo \nga\n"},
    {"blank between a run and a double-byte character",
     {},
     "{ka} \x82\xa0{ta}\n",
     "ka \x82\xa0"
     "ta\n"},
    {"blank between a run and a double-byte character vvoice",
     {"-vvoice"},
     "{ka} \x82\xa0{ta}\n",
     "ka \x82\xa0"
     "da\n"},
    {"empty wxoff",
     {"-wxoff"},
     "Seoul\n",
     "//wxoff \nSeoul]\n",
     "ambiguous settings: the WX-off mark is empty\n"},
    {"empty wxon",
     {"-wxon"},
     "Seoul\n",
     "//wxon \n[Seoul\n",
     "ambiguous settings: the WX-on mark is empty\n"},
    {"long marks",
     {"-wxon=>>", "-wxoff=<<"},
     "a>>b <<\n",
     "//wxon >>\n//wxoff <<\n<<a>>>><<b <<>>\n"},
    {"delimiter changed by option line",
     {},
     "1-2\n//delim +\n1-2\n1+2\n",
     "[1-2]\n//delim +\n1-2\n[1+2]\n"},
    {"notra line byte for byte", {"-notra"}, "{hak}a]\n", "{hak}a]\n"},
    {"last line without newline", {}, "{hak}", "hak\n"},
    {"empty line", {}, "\n\n", "\n\n"},
    // Text that oskant would read back as Hangul gets a frame; nothing else changes.
    {"frame a: prefix and zero", {}, "5*0=0\n", "[5*0=0]\n"},
    {"frame a: own prefix", {"-nath=+"}, "+0 *0\n", "//nath +\n[+0 *0]\n"},
    {"frame b: zero after letter zero", {}, "{*0}0\n", "*0[0]\n"},
    {"frame b: not after a syllable", {}, "{ka}0 {*0} 0\n", "ka0 *0 0\n"},
    {"frame c: underscore after k",
     {"-seox"},
     "{*k}_ {*p}_ {*s}_\n",
     "//seox\n*k[_] *p[_] *s[_]\n"},
    {"frame c: not without seox", {}, "{*k}_\n", "*k_\n"},
    {"frame d: prefix before a run", {}, "*{a}\n", "[*]a\n"},
    {"frame d: not before other pieces", {}, "* {a}*\n", "* a*\n"},
    {"frame e: prefix and underscore", {"-seox"}, "*_{a}\n", "//seox\n[*_]a\n"},
    {"frame e: not without seox", {}, "*_{a}\n", "*_a\n"},
    // A frame closes and opens again after every "<" that would begin a KS escape.
    {"ks escape broken up", {}, "<ks:b0a1{ka} x<ks:00 <k\n", "[<][ks:b0a1]ka [x<][ks:00 <k]\n"},
    {"ks escape across a wxon mark", {"-wxon=:0"}, "<ks{ka}\n", "//wxon :0\n[<:0[ks:0ka\n"},
};

// The command line, option lines and line limits, with the messages and the exit status.
inline const std::string helptext =
    "VELDRA .. ZOLT-KOVA Hangul Gaiji to WX-Roman translator - ed " KOVA_EDITION
    ", 1996/6\n"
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
inline const std::string helptail =
    "      --help, --version  this help, or the edition, and exit.\n";
// An argument with neither "-" nor "//" in front counts as a file name, even "/dosv" or "", and
// the run stops before it translates its input. "-" and "//" alone pass as options that do
// nothing. Like the other shared strings it has to stand above the table, whose rows copy it when
// they are initialised.
inline const std::string nofile = "no <filename> accepted\n";
// Digits, because a line of them goes out without a frame and so equals its input; letters would
// gain "[" and "]". The newline counts towards the limit of 7998 bytes: 7997 digits and LF just
// fit, one digit more with LF is 7999 and fails, and the same 7998 digits pass as a last line
// without LF. The parentheses are needed, as braces would ask for a list of characters.
inline const std::string digits7997(7997, '1');

inline const std::vector<Case> clicases{
    // Help and version.
    {"help -?", {"-?"}, "{hak}\n", "", helptext},
    {"help //?", {"-q", "//?"}, "", "", helptext},
    {"help -?x", {"-?x", "file"}, "", "", helptext},
    {"help --help", {"--help"}, "", helptext + helptail},
    {"--help after options, before a file name",
     {"-delim=_", "--help", "notes.txt"},
     "{hak}\n",
     helptext + helptail},
    {"version", {"--version"}, "{hak}\n", "veldra " KOVA_EDITION "\n"},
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

}  // namespace veldratest
