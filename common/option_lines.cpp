#include "common/option_lines.hpp"

#include <algorithm>
#include <string>

#include "common/options.hpp"
#include "common/text.hpp"

namespace kova {

bool inlist(std::string_view text, KeywordList list) {
    for (std::string_view keyword : list) {
        if (kwmatch(keyword, text, false) != 0) return true;
    }
    return false;
}

std::size_t optiontext(std::string_view line) {
    const std::size_t p = skipblank(line);
    // The test for none comes first, so that substr gets a real position; "  //kw" has p = 2 and
    // gives 4.
    if (p == none || line.substr(p, 2) != "//") return none;
    return p + 2;
}

// No keyword begins another, so a text begins with a keyword of a list exactly when the keyword
// it is taken for is in the list.
AppliedLine applyoptionline(FilterSettings& settings, std::string_view optext, KeywordList ownlist,
                            OutBuffer& err) {
    AppliedLine line;
    setopt(settings, optext, err, &line.keyword);
    switch (settings.optmode) {
        case optthru:
            line.echo = true;
            break;
        case optdft:
            line.echo = line.keyword.empty() ||
                        std::find(ownlist.begin(), ownlist.end(), line.keyword) == ownlist.end();
            break;
        default:
            break;
    }
    return line;
}

std::string paramline(std::string_view keyword, std::string_view param) {
    std::string line{"//"};
    line.append(keyword).append(" ");
    // A delimiter "=" gives "//delim ==", of which charparam skips the first "=" and reads the
    // second.
    if (param.starts_with('=')) line.append("=");
    return line.append(param);
}

namespace {

using S = FilterSettings;

// Reads capon, not capset, so a given capoff is written too.
std::string capline(const S& s) {
    return s.capon ? "//capon" : "//capoff";
}

}  // namespace

const std::array<HeadLine, 6> veldraheadlines{{
    {&S::delimset, true,
     [](const S& s) {
         return paramline("delim", {&s.delim, 1});
     }},
    {&S::nathset, true,
     [](const S& s) {
         return paramline("nath", {&s.nath, 1});
     }},
    {&S::capset, true, capline},
    {&S::wxonset, true, [](const S& s) { return paramline("wxon", s.wxon.view()); }},
    {&S::wxoffset, true, [](const S& s) { return paramline("wxoff", s.wxoff.view()); }},
    {&S::seoxset, true, [](const S&) { return std::string{"//seox"}; }},
}};

// kw, jh, an and kh are written whenever they are set, so the one that optcheck set too.
const std::array<HeadLine, 8> oskantheadlines{{
    {&S::kw, false, [](const S&) { return std::string{"//kw"}; }},
    {&S::jh, false, [](const S&) { return std::string{"//jh"}; }},
    {&S::an, false, [](const S&) { return std::string{"//an"}; }},
    {&S::kh, false, [](const S&) { return std::string{"//kh"}; }},
    {&S::ksonset, true, [](const S& s) { return paramline("kson", s.kson.view()); }},
    {&S::ksoffset, true, [](const S& s) { return paramline("ksoff", s.ksoff.view()); }},
    {&S::seoxset, true, [](const S&) { return std::string{"//seox"}; }},
    {&S::capset, true, capline},
}};

void reemit(FilterSettings& s, HeadLines lines, const LineWriter& writer) {
    if (s.optmode == optrm) return;
    // Table order matters to the reader: //an and //kh overwrite both KS marks, so they stand
    // before //kson and //ksoff.
    for (const HeadLine& line : lines) {
        if (!(s.*line.flag)) continue;
        if (line.clears) s.*line.flag = false;
        writer(line.text(s));
    }
}

}  // namespace kova
