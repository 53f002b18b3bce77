/*
 * Builds veldra's help list at compile time from its own option lines and a title, and defines
 * with it the program information that Filter declares.
 */
#include <array>
#include <string_view>

#include "common/program_info.hpp"
#include "veldra/filter.hpp"

namespace veldra {
namespace {

// The size must follow the number of entries: one too many fails to compile, one too few leaves an
// empty text at the end. Each entry brings its own newline, and those of "\n" alone part the
// groups.
constexpr std::array<std::string_view, 13> ownhelp{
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

constexpr auto helplines =
    kova::helplist("VELDRA .. ZOLT-KOVA Hangul Gaiji to WX-Roman translator - ", ownhelp);

}  // namespace

const kova::ProgramInfo Filter::program{"veldra", helplines};

}  // namespace veldra
