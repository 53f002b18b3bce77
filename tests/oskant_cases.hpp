// oskant's test cases as tables, shared by the end-to-end tests of the built program, the
// parser's tests and the comparison with the reference. Gaiji are written in braces by their
// roman form (gaiji_notation.hpp).
#pragma once

#include <string>
#include <vector>

#include "common/program_info.hpp"
#include "tests/support/gaiji_notation.hpp"

namespace oskanttest {

using testsupport::expand;
using namespace std::string_literals;

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;  // expanded
    std::string err = {};
    int status = 0;
};

inline const std::string helptext =
    "OSKANT .. WX-Roman ZOLT-KOVA Hangul Gaiji translator - ed " KOVA_EDITION
    ", 1996/6\n"
    "          for the KOVA-4 Hangul gaiji set in the PC-98 and DOS/V layouts.\n"
    "          WX-Roman after the roman translation table that comes with the set.\n"
    "options ( -opt and //opt are identical in command line ):\n"
    "      //?                help and exit.\n"
    "\n"
    "      //wxon[=]<string>  specify 'WX-on' mark.            default \"]\"\n"
    "      //wxoff[=]<string> specify 'WX-off' mark.           default \"[\"\n"
    "      //delim[=]<D>      take <D> as roman delimiter.     default '-'\n"
    "      //capon            take UpperCase as delimitor.     default-set\n"
    "      //capoff           ignore case.                     default\n"
    "      //nath[=]<C>       take <C> as nathsori prefix.     default '*'\n"
    "\n"
    "      //optthru          //option passed thru to output.  default\n"
    "      //optrm            //option removed from output\n"
    "      //dosvkova         generate DOS/V-ver KOVA-IV Gaiji\n"
    "                            (default 98-ver KOVA-IV)\n";

// What --help writes after the help list; "?" writes the list alone.
inline const std::string helptail =
    "      --help, --version  this help, or the edition, and exit.\n";

inline const std::vector<Case> startcases{
    {"help", {"-?"}, "han\n", "", helptext},
    {"help after options", {"-dosv", "//?x"}, "han\n", "", helptext},
    {"--help", {"--help"}, "han\n", helptext + helptail},
    {"--help after options, before a file name",
     {"-capoff", "--help", "text.txt"},
     "han\n",
     helptext + helptail},
    {"version", {"--version"}, "han\n", "oskant " KOVA_EDITION "\n"},
    {"file name", {"-dosv", "text.txt"}, "han\n", "", "no <filename> accepted\n", 1},
    {"unknown option", {"-hello"}, "", "", "unknown or illegal option \"hello\"\n", 1},
    // Capitals are on from the start without being written back; capon/capoff given are.
    {"defaults write nothing back", {}, "han\n", "{han}\n"},
    {"capon written back", {"-capon"}, "han\n", "//capon\n{han}\n"},
    {"seox then capoff", {"-capoff", "-seox"}, "", "//seox\n//capoff\n"},
    {"an sets kw", {"-an"}, "", "//kw\n//an\n", "PRUMEL/DANWIT: //kw is auto-set for //an\n"},
    {"kh sets jh", {"-q", "-kh", "-kson=<<"}, "", "//jh\n//kh\n//kson <<\n"},
    {"head line order",
     {"-capoff", "-ksoff=b", "-kson=a", "-seox", "-kw", "-capon"},
     "",
     "//kw\n//kson a\n//ksoff b\n//seox\n//capon\n"},
    {"head parameters beginning with =", {"-kson==a", "-ksoff=="}, "", "//kson ==a\n//ksoff ==\n"},
    {"optrm writes no head lines", {"-optrm", "-capoff", "-kw"}, "han\n", "{han}\n"},
    {"silent writes nothing", {"-silent", "-capoff"}, "han\n//dosv\n", ""},
};

inline const std::vector<Case> scancases{
    {"marks frame text", {}, "annyeong [hello] haseyo\n", "{an}{nyeong} hello {ha}{se}{yo}\n"},
    {"one long run", {}, "hangug\nmal\n", "{han}{kuk}\n{mal}\n"},
    {"run state across lines", {}, "han[ ka\nna\nta]ra\n", "{han} ka\nna\nta{ra}\n"},
    {"outwx starts outside", {"-outwx"}, "ka]ka\n", "ka{ka}\n"},
    {"option lines set the run state", {}, "//outwx\nka\n//inwx\nka\n", "ka\n{ka}\n"},
    {"delimiter skipped once",
     {},
     "han-guk han--guk -han xx-han\n",
     "{han}{kuk} {han}-{kuk} -{han} <*xx>-{han}\n"},
    {"delimiter from an option line",
     {},
     "//delim _\nhan_guk han-guk\n",
     "{han}{kuk} {han}-{kuk}\n"},
    {"capitals test", {}, "KBS OK AI HanGug HAn\n", "<*KBS> <*OK> {a}{i} {han}{kuk} <*HAn>\n"},
    {"capoff", {"-capoff"}, "HANGUG KBS\n", "//capoff\n{han}{kuk} <*KBS>\n"},
    {"unparsed words", {}, "hangugx xhaseyo h kk\n", "<*hangugx> <*xhaseyo> {*h} {*kk}\n"},
    {"nathsori letters", {}, "*a a *0 *ng *kan *x\n", "{*a} {a} {*0} <*ng> {*k}{an} *<*x>\n"},
    {"nathsori prefix option", {"-nath=#"}, "#a *a KBS\n", "{*a} *{a} <#KBS>\n"},
    {"no gaiji", {}, "Gyang\n", "<kyang>\n"},
    {"old letters", {"-seox"}, "z@m ka@\n", "//seox\n<z@m> {ka}<@>\n"},
    {"pc98 and dosv", {}, "han\n//dosv\nhan\n", "\xF4\xBE\n//dosv\n\xF9\x5F\n"},
    {"dosv letter", {"-dosv"}, "*a\n", "{!*a}\n"},
    // Double-byte characters go out whole, even with a letter as trail byte.
    {"double-byte characters",
     {},
     "\x81"
     "Aha\x82\xA0ha\n",
     "\x81"
     "A{ha}\x82\xA0{ha}\n"},
    {"lead byte ends a line", {}, "ha\x82\n", "{ha}\x82\n"},
    // KS escapes are copied inside and outside a run, nine bytes whatever the ninth is.
    {"ks escape", {}, "<ks:b0a1>ka[<ks:b0a1>]\n", "<ks:b0a1>{ka}<ks:b0a1>\n"},
    {"ks escape cut off", {}, "ka<ks:b0a1\n", "{ka}<ks:b0a1\n"},
    {"ks escape blanks and signs", {}, "<ks: a\t1x <ks:+a-b>\n", "<ks: a\t1x <ks:+a-b>\n"},
    {"no ks escape", {}, "<ks:xy>\n", "<{*ks}:<*xy>>\n"},
    // Empty marks.
    {"empty wxon", {}, "//wxon\nhan[guk]han\n", "{han}{kuk}]{han}\n"},
    {"empty wxoff", {}, "//wxoff\nhan[guk]han\n", "han[gukhan\n"},
    {"both marks empty", {"-wxon", "-wxoff", "-outwx"}, "han[guk]\n", "{han}[{kuk}]\n"},
    // Lines.
    {"empty line and missing newline", {}, "\nka", "\n{ka}\n"},
    {"notra copies", {"-notra"}, "ka[x]\n//trans\nka\n", "ka[x]\n{ka}\n"},
    {"crlf kept",
     {"-capoff"},
     "han\r\n//dosv\r\nguk\r\n\r\n",
     "//capoff\n{han}\r\n//dosv\r\n{!kuk}\r\n\r\n"},
    {"nul byte", {}, "han\nk\0a\n"s, "{han}\n", "line #2 holds a NUL byte\n", 1},
    {"line too long",
     {},
     "ka\n" + std::string(7998, 'a') + "\n",
     "{ka}\n",
     "line #2 too long\n",
     1},
};

inline const std::vector<Case> optionlinecases{
    {"optdft keeps others' options",
     {},
     "//dosv\n//kw\n//hello\n//\n//capoff\n//nvoice\n",
     "//dosv\n//kw\n//hello\n//\n"},
    {"optthru keeps all", {"-optthru"}, "  //capoff\n//optrm\n//dosv\nka\n", "  //capoff\n{!ka}\n"},
    {"optrm drops all", {"-optrm"}, "//dosv\n//optthru\nka\n", "//optthru\n{!ka}\n"},
};

inline const std::vector<Case> debugcases{
    {"debug1 line total",
     {"-debug1"},
     "a\n//dosv\nka\n",
     "{a}\n//dosv\n{!ka}\n",
     "total #00003 lines\n"},
    {"debug2 pieces",
     {"-debug2"},
     "han x *a\n//kw\n",
     "{han} <*x> {*a}\n//kw\n",
     "<han> <#x> <*a>\n"},
    {"debug2 under silent",
     {"-silent", "-debug2", "-capoff"},
     "//dosv\nka\n",
     "",
     "//capoff\n//dosv\n<ka>\n"},
    {"debug5 look-ahead",
     {"-debug5"},
     "kana\n",
     "{ka}{na}\n",
     "wxsyllable(\"kana\")wxsyllable(\"na\")wxsyllable(\"na\")"},
    {"debug5 capitals test", {"-debug5"}, "KBS\n", "<*KBS>\n", "wxsyllable(\"KBS\")"},
};

// KOVA text given to oskant: the first gaiji of the layout that it writes, in a translated line,
// draws one notice; the text is written as ever.
inline const std::string kovanotice =
    " is a gaiji of the layout oskant writes; is the input KOVA text, not WX-Roman?\n";
inline const std::vector<Case> noticecases{
    {"pc98 text, told once",
     {},
     expand("ka\n{han}{kuk} [{*a}]\n{han}\n"),
     "{ka}\n{han}{kuk} {*a}\n{han}\n",
     "line #00002: F4BE" + kovanotice},
    {"dosv text under dosv",
     {"-dosv"},
     expand("[x {!*a}]\n"),
     "x {!*a}\n",
     "line #00001: F05B" + kovanotice},
    {"outside a run",
     {"-outwx"},
     expand("x {kuk}\n"),
     "x {kuk}\n",
     "line #00001: EC74" + kovanotice},
    {"none under q", {"-q"}, expand("{han}\n"), "{han}\n"},
    {"none after q in the text", {}, expand("//q\n{han}\n"), "{han}\n"},
    {"notra lines and option lines are not looked at",
     {"-notra"},
     expand("{han}\n//hello {han}\n//trans\nka {kuk}\n"),
     "{han}\n//hello {han}\n{ka} {kuk}\n",
     "line #00004: EC74" + kovanotice},
    // The other layout's gaiji, an empty slot, other double-byte text, a lead byte that ends a
    // line: no gaiji of the layout written.
    {"dosv text to pc98", {}, expand("{!han}\n"), "{!han}\n"},
    {"pc98 letter to dosv", {"-dosv"}, expand("{*a}\n"), "{*a}\n"},
    {"empty slot", {}, "\xF5\x6B\n", "\xF5\x6B\n"},
    {"kanji and kana", {}, "\x88\x9F\x82\xA0\n", "\x88\x9F\x82\xA0\n"},
    {"lead byte alone", {}, "ka\xF4\r\nka\xF4\n", "{ka}\xF4\r\n{ka}\xF4\n"},
};

// Words as the parser cuts them into syllables, under the settings named by the bits of setup.
enum Setup { plain = 0, capoff = 1, seox = 2, delimh = 4 };

struct WordCase {
    const char* word;
    const char* syllables;
    int setup = plain;
};

inline const std::vector<WordCase> wordcases{
    // A consonant between vowels begins the next syllable.
    {"ana", "a na"},
    {"akka", "a kka"},
    {"annyeonghaseyo", "an nyeong ha se yo"},
    {"yeoreum", "yeo reum"},
    // Single finals before compound ones, as long as what follows parses.
    {"hangug", "han kuk"},
    {"hangul", "han kul"},
    {"sangeo", "san keo"},
    {"sang-eo", "sang eo"},
    {"kalkka", "kal kka"},
    {"dalk", "talk"},
    {"dalg", "talk"},
    {"dalgi", "tal ki"},
    {"anj", "anj"},
    {"manhi", "man hi"},
    {"manh-i", "manh i"},
    {"sarang", "sa rang"},
    {"gwanghwamun", "kwang hwa mun"},
    {"hakgyo", "hak kyo"},
    {"hak-kyo", "hak kyo"},
    // A word parses completely or not at all; a lone initial is no syllable.
    {"hangugx", "!hangugx"},
    {"xhaseyo", "!xhaseyo"},
    {"h", "!h"},
    {"kk", "!kk"},
    // Capitals begin syllables only; with capoff case does not matter.
    {"HanGug", "han kuk"},
    {"Seoul", "seo ul"},
    {"ApPa", "ap pa"},
    {"HaN", "ha !N"},
    {"HAn", "!HAn"},
    {"AI", "a i"},
    {"HANGUG", "!HANGUG"},
    {"HANGUG", "han kuk", capoff},
    {"HaN", "han", capoff},
    // Alternative spellings come out canonical; unknown spellings do not parse.
    {"gimchi", "kim chi"},
    {"bibimbap", "pi pim pap"},
    {"kwaeg", "kwaek"},
    {"weon", "won"},
    {"yi", "wi"},
    {"woe", "oe"},
    {"bbang", "!bbang"},
    {"ppang", "ppang"},
    // "@" is a letter after an initial or a vowel, a break after a final.
    {"ka@", "!ka@"},
    {"ka@", "ka @", seox},
    {"kal@", "kal !@"},
    {"kal@", "ka r@", seox},
    {"z@m", "!z@m"},
    {"z@m", "z@m", seox},
    // Old letters only with seox.
    {"gnan", "!gnan"},
    {"gnan", "gnan", seox},
    {"yoe", "yoi", seox},
    {"ywi", "yui", seox},
    // A delimiter letter still matches inside a spelling.
    {"kha", "kha", delimh},
};

}  // namespace oskanttest
