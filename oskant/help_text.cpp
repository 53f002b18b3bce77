#include "oskant/help_text.hpp"

namespace oskant {

// The first two entries make one output line.
const std::array<std::string_view, 19> HelpLines{
    "OSKANT .. WX-Roman ZOLT-KOVA Hangul Gaiji translator - ",
    "ed 1.41, 1996/6",
    "\n",
    "          for the KOVA-4 Hangul gaiji set in the PC-98 and DOS/V layouts.\n",
    "          WX-Roman after the roman translation table that comes with the set.\n",
    "options ( -opt and //opt are identical in command line ):\n",
    "      //?                help and exit.\n",
    "\n",
    "      //wxon[=]<string>  specify 'WX-on' mark.            default \"]\"\n",
    "      //wxoff[=]<string> specify 'WX-off' mark.           default \"[\"\n",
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

// In the form of the option lines above.
const std::string_view HelpTail = "      --help, --version  this help, or the edition, and exit.\n";

}  // namespace oskant
