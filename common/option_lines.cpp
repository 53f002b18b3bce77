#include "option_lines.hpp"

#include <string>

#include "options.hpp"
#include "text.hpp"

namespace kova {

bool inlist(std::string_view text, KeywordList list) {
    for (std::string_view keyword : list) {
        if (kwmatch(keyword, text, false) != 0) return true;
    }
    return false;
}

bool ownopt(std::string_view text, KeywordList ownlist) {
    return inlist(text, ownlist);
}

std::size_t optiontext(std::string_view line) {
    const std::size_t p = skipblank(line);
    if (p == none || line.substr(p, 2) != "//") return none;
    return p + 2;
}

bool applyoptionline(FilterSettings& settings, std::string_view optext, KeywordList ownlist,
                     OutBuffer& err) {
    setopt(settings, optext, err);
    switch (settings.optmode) {
        case optthru:
            return true;
        case optdft:
            return !ownopt(optext, ownlist);
        default:
            return false;
    }
}

void emitopts(FilterSettings& s, const LineWriter& writer) {
    if (s.optmode == optrm) return;
    if (s.delimset) {
        s.delimset = false;
        writer(std::string{"//delim "} + s.delim);
    }
    if (s.nathset) {
        s.nathset = false;
        writer(std::string{"//nath "} + s.nath);
    }
    if (s.capset) {
        s.capset = false;
        writer(s.capon ? "//capon" : "//capoff");
    }
    if (s.wxonset) {
        s.wxonset = false;
        writer(std::string{"//wxon "}.append(s.wxon.view()));
    }
    if (s.wxoffset) {
        s.wxoffset = false;
        writer(std::string{"//wxoff "}.append(s.wxoff.view()));
    }
    if (s.seoxset) {
        s.seoxset = false;
        writer("//seox");
    }
}

}  // namespace kova
