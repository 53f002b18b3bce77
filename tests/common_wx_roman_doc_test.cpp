// WX-Roman's spelling table as the manual pages and the README give it to users, made here from
// the jamo tables and the slot table and held against the documents, so that what a user reads
// is what the programs write and read. On a difference the test prints the block as it should
// stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/hangul.hpp"
#include "common/jamo.hpp"
#include "common/kova.hpp"

namespace {

struct Spelling {
    char32_t letter;                  // the compatibility letter that draws the jamo
    std::string form;                 // what veldra writes
    std::vector<std::string> others;  // what oskant reads besides; the first may be a variant
};

// The further spellings of the row of form in the tables, in their order.
std::vector<std::string> othersof(std::string_view form,
                                  std::initializer_list<const kova::JamoEntry*> tables) {
    for (const kova::JamoEntry* table : tables) {
        for (const kova::JamoEntry* e = table; e->form != nullptr; ++e) {
            if (form != e->form) continue;
            std::vector<std::string> others;
            for (const char* alt : {e->alt1, e->alt2, e->alt3}) {
                if (alt == nullptr || form == alt) continue;
                if (std::find(others.begin(), others.end(), alt) == others.end()) {
                    others.emplace_back(alt);
                }
            }
            return others;
        }
    }
    return {};
}

std::vector<char32_t> lettersof(std::string_view utf8) {
    std::vector<char32_t> v;
    for (std::size_t pos = 0; pos < utf8.size();)
        v.push_back(kova::decodeutf8(utf8, pos));
    return v;
}

// The jamo of one part of a syllable: the letters that draw them, in the order of their
// spellings from first on, with the further spellings of their rows in the tables.
template <std::size_t N>
std::vector<Spelling> jamo(std::string_view drawn, const std::array<std::string_view, N>& spellings,
                           std::size_t first,
                           std::initializer_list<const kova::JamoEntry*> tables) {
    const std::vector<char32_t> letters = lettersof(drawn);
    std::vector<Spelling> v;
    for (std::size_t i = first; i < spellings.size(); ++i) {
        const std::string form(spellings[i]);
        v.push_back({letters.at(i - first), form, othersof(form, tables)});
    }
    return v;
}

std::vector<Spelling> initials() {
    return jamo("ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ", kova::InitialSpellings, 0,
                {kova::InitialTable});
}

std::vector<Spelling> vowels() {
    return jamo("ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ", kova::VowelSpellings, 0,
                {kova::VowelTable});
}

// The finals after the first spelling, which is none.
std::vector<Spelling> finals() {
    return jamo("ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ", kova::FinalSpellings, 1,
                {kova::FinalTable, kova::LongFinalTable});
}

// The 51 letters of the set, in the order of their characters, as the slot table spells them.
std::vector<Spelling> letters() {
    std::vector<Spelling> v;
    for (char32_t c = kova::firstletter; c <= kova::lastletter; ++c) {
        for (const kova::SlotEntry& slot : kova::SlotTable) {
            if (slot.jamo == 1 && slot.hangul == c) {
                const std::string form(slot.roman.view());
                v.push_back({c, "*" + form, othersof(form, {kova::LetterTable})});
            }
        }
    }
    return v;
}

std::string utf8of(char32_t c) {
    std::string s;
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

// One block of a group: entries of a letter, its form and the others in parentheses, in columns
// as wide as the widest entry, four to a line, or three where they are wide (a letter takes two
// columns on a terminal). roff
// writes the letter as an escape and a hyphen as "\-".
std::string block(const std::vector<Spelling>& group, bool roff) {
    const auto text = [roff](const std::string& s) {
        std::string out;
        for (const char c : s)
            out += roff && c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    std::vector<std::string> entries;
    std::size_t width = 0;
    for (const Spelling& s : group) {
        std::string entry = s.form.empty() ? "(none)" : s.form;
        if (!s.others.empty()) {
            entry += " (";
            for (std::size_t k = 0; k < s.others.size(); ++k)
                entry += (k == 0 ? "" : " ") + s.others[k];
            entry += ")";
        }
        width = std::max(width, entry.size());
        entries.push_back(entry);
    }
    std::string out;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const Spelling& s = group[i];
        const std::string& entry = entries[i];
        char hex[16];
        std::snprintf(hex, sizeof hex, "\\[u%04X]", static_cast<unsigned>(s.letter));
        out += roff ? std::string(hex) : utf8of(s.letter);
        out += " " + text(entry);
        const std::size_t columns = width > 10 ? 3 : 4;
        const bool last = i + 1 == group.size() || i % columns == columns - 1;
        if (last) {
            out += "\n";
        } else {
            out += std::string(width + 3 - entry.size(), ' ');
        }
    }
    return out;
}

// The old letters of a table, which -seox adds (a letter of the set among them is none), as a
// sentence of the page.
std::string oldforms(const char* title, const kova::JamoEntry* table, const char* prefix) {
    std::vector<std::string> modern;
    for (const Spelling& s : letters())
        modern.push_back(s.form);
    std::string out = title;
    for (const kova::JamoEntry* e = table; e->form != nullptr; ++e) {
        if ((e->jamoClass & kova::oldletterbit) == 0) continue;
        const std::string form = prefix + std::string(e->form);
        if (std::find(modern.begin(), modern.end(), form) != modern.end()) continue;
        out += " " + form;
        const std::vector<std::string> others = othersof(e->form, {table});
        for (std::size_t k = 0; k < others.size(); ++k)
            out += (k == 0 ? " (" : " ") + others[k] + (k + 1 == others.size() ? ")" : "");
    }
    return out + ".\n";
}

std::string roffblock() {
    std::string out;
    const auto group = [&](const char* title, const std::vector<Spelling>& g) {
        out += ".TP\n";
        out += title;
        out += "\n.nf\n";
        out += block(g, true);
        out += ".fi\n";
    };
    group("Initial consonants", initials());
    group("Vowels", vowels());
    group("Final consonants", finals());
    group("Letters", letters());
    out += ".TP\nOld letters, with \\-seox\n";
    out += oldforms("Initial consonants:", kova::OldInitialTable, "");
    out += oldforms("Vowels:", kova::OldVowelTable, "");
    out += oldforms("Final consonants:", kova::OldFinalTable, "");
    out += oldforms("Letters:", kova::LetterTable, "*");
    out += oldforms("Letter fragments:", kova::LetterFragmentTable, "*");
    return out;
}

std::string markdownblock() {
    std::string out = "```\n";
    for (const auto& [title, g] :
         {std::pair{"initial consonants", initials()}, std::pair{"vowels", vowels()},
          std::pair{"final consonants", finals()}, std::pair{"letters", letters()}}) {
        out += std::string(title) + ":\n" + block(g, false);
    }
    return out + "```\n";
}

std::string readfile(const char* path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(WxRomanTable, ManualPagesAndReadmeGiveTheTablesSpellings) {
    const std::string roff = roffblock();
    for (const char* page : {VELDRA_PAGE_PATH, OSKANT_PAGE_PATH}) {
        EXPECT_NE(readfile(page).find(roff), std::string::npos) << page << " lacks:\n" << roff;
    }
    const std::string markdown = markdownblock();
    EXPECT_NE(readfile(README_PATH).find(markdown), std::string::npos) << "README lacks:\n"
                                                                       << markdown;
}

}  // namespace
