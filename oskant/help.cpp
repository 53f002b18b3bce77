/*
 * Joins oskant's title and its own option lines into one help list during compilation, and puts
 * that list with the program's name into the record that Filter declares.
 */
#include <array>
#include <string_view>

#include "common/program_info.hpp"
#include "oskant/filter.hpp"

namespace oskant {
namespace {

// The size is written out: a tenth entry would not compile, but a removed one would leave an empty
// view at the end.
constexpr std::array<std::string_view, 9> ownhelp{
    "      //delim[=]<D>      take <D> as roman delimiter.     default '-'\n",
    "      //capon            take UpperCase as delimitor.     default-set\n",
    "      //capoff           ignore case.                     default\n",
    "      //nath[=]<C>       take <C> as nathsori prefix.     default '*'\n",
    "\n",
    "      //optthru          //option passed thru to output.  default\n",
    "      //optrm            //option removed from output\n",
    "      //dosvkova         generate DOS/V-ver KOVA-IV Gaiji\n",
    "                            (default 98-ver KOVA-IV)\n",
};

// At namespace scope the list lasts for the whole run, so program may refer to it.
constexpr auto helplines =
    kova::helplist("OSKANT .. WX-Roman ZOLT-KOVA Hangul Gaiji translator - ", ownhelp);

}  // namespace

const kova::ProgramInfo Filter::program{"oskant", helplines};

}  // namespace oskant
