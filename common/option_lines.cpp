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

std::string paramline(std::string_view keyword, std::string_view param) {
    std::string line{"//"};
    line.append(keyword).append(" ");
    if (param.starts_with('=')) line.append("=");
    return line.append(param);
}

void emitopts(FilterSettings& s, const LineWriter& writer) {
    if (s.optmode == optrm) return;
    if (s.delimset) {
        s.delimset = false;
        writer(paramline("delim", {&s.delim, 1}));
    }
    if (s.nathset) {
        s.nathset = false;
        writer(paramline("nath", {&s.nath, 1}));
    }
    if (s.capset) {
        s.capset = false;
        writer(s.capon ? "//capon" : "//capoff");
    }
    if (s.wxonset) {
        s.wxonset = false;
        writer(paramline("wxon", s.wxon.view()));
    }
    if (s.wxoffset) {
        s.wxoffset = false;
        writer(paramline("wxoff", s.wxoff.view()));
    }
    if (s.seoxset) {
        s.seoxset = false;
        writer("//seox");
    }
}

}  // namespace kova
