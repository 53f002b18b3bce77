#include "veldra/help.hpp"

#include <array>
#include <string_view>

namespace veldra {
namespace {

constexpr std::array<std::string_view, 23> helplines{
    "VELDRA .. ZOLT-KOVA Hangul Gaiji to WX-Roman translator - ",
    "ed 1.41, 1996/6",
    "\n",
    "          for the KOVA-4 Hangul gaiji set in the PC-98 and DOS/V layouts.\n",
    "          WX-Roman after the roman translation table that comes with the set.\n",
    "options ( -opt and //opt are identical in command line ):\n",
    "      //?                help and exit.\n",
    "\n",
    "      //wxon[=]<string>  specify 'WX-on' mark.            default \"]\"\n",
    "      //wxoff[=]<string> specify 'WX-off' mark.           default \"[\"\n",
    "      //delim[=]<D>      generate <D> as roman delimiter. default '-'\n",
    "      //capon            generate UpperCase as delimitor\n",
    "      //capoff           use delimiter.                   default\n",
    "      //nath[=]<C>       generate <C> as nathsori prefix. default '*'\n",
    "\n",
    "      //vvoice           \"hak-kyo ga-seo gong-bu-han-da\"\n",
    "      //nvoice           \"hak-kyo ka-seo kong-bu-han-da\"  default\n",
    "      //norm             \"hak-kyo ka-seo kong-pu-han-ta\"\n",
    "\n",
    "      //optthru          //option passed thru to output.  default\n",
    "      //optrm            //option removed from output\n",
    "      //dosvkova         takes care of DOS/V-ver KOVA-IV Gaiji\n",
    "                                 (default 98-ver KOVA-IV)\n",
};

// What --help writes after the list, in the form of its option lines.
constexpr std::string_view helptail =
    "      --help, --version  this help, or the edition, and exit.\n";

}  // namespace

const kova::ProgramInfo programinfo{"veldra", "1.41", helplines, helptail};

}  // namespace veldra
