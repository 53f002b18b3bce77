#include "tests/support/document_generator.hpp"

#include <algorithm>
#include <string_view>

#include "common/kova.hpp"

namespace testsupport {

// Slots whose hangul is 0 give no code. A slot yields its own code with dosv set and the topc98
// form without it.
std::vector<std::uint16_t> allgaiji(bool dosv) {
    std::vector<std::uint16_t> codes;
    for (int i = 0; i < kova::slotcount; ++i) {
        if (kova::SlotTable[static_cast<std::size_t>(i)].hangul == 0) continue;
        const kova::GaijiCode code = kova::slotcode(i);
        codes.push_back(dosv ? code : kova::topc98(code));
    }
    return codes;
}

namespace {

// ASCII that looks roman, holds marks, delimiters, prefixes and digits.
constexpr std::string_view asciichars =
    "abcdeghijklmnopqrstuwyzKSAEOX0123456789 \t.,;:!?()[]<>{}-_*#@=+/\\'\"~%&|^$";
constexpr std::string_view words[] = {
    "Seoul", "KBS", "1996", "e-mail", "a]b", "x[1]", "1-2",   "1+2",       "(])",
    "*0",    "0",   "_",    "*",      "#",   "00",   "k_",    "_p",        "<<",
    ">>",    "[",   "]",    "ok",     " ",   "  ",   "5*0=0", "@",         "-",
    "#0",    "*_",  "<ks",  "ks:",    "nn",  "A",    "I",     "<ks:b0a1>", "00 1"};
constexpr std::uint16_t kanji[] = {0x889F, 0x88A0, 0x8A77, 0x8D91, 0x93FA, 0x967B, 0x8140,
                                   0x8142, 0x8141, 0x8143, 0x8144, 0x815B, 0x9FA0, 0xE040};

std::string asciitext(std::mt19937& rng) {
    std::string s;
    const int parts = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int i = 0; i < parts; ++i) {
        if (rng() % 2 == 0) {
            s += words[rng() % std::size(words)];
        } else {
            const int n = std::uniform_int_distribution<int>(1, 8)(rng);
            for (int k = 0; k < n; ++k)
                s += asciichars[rng() % asciichars.size()];
        }
    }
    return s;
}

void putcode(std::string& s, std::uint16_t code) {
    s += static_cast<char>(code >> 8);
    s += static_cast<char>(code & 0xFF);
}

}  // namespace

std::string makedocument(std::mt19937& rng, const DocumentShape& shape) {
    std::vector<std::uint16_t> pool = allgaiji(shape.dosv);
    std::vector<std::uint16_t> pending;
    if (shape.everygaiji) {
        pending = pool;
        std::shuffle(pending.begin(), pending.end(), rng);
    }
    std::string doc;
    // Runs past shape.lines while pending still holds codes, so with everygaiji each pool code is
    // written at least once.
    for (int line = 0; line < shape.lines || !pending.empty(); ++line) {
        const unsigned kind = rng() % 16;
        if (kind < 2) {
            doc += kind == 0 ? "" : " \t";  // blank lines
        } else {
            const int pieces = std::uniform_int_distribution<int>(1, shape.maxpieces)(rng);
            for (int p = 0; p < pieces; ++p) {
                const unsigned what = rng() % 8;
                if (what < 4) {
                    const int run = std::uniform_int_distribution<int>(1, 6)(rng);
                    for (int k = 0; k < run; ++k) {
                        if (!pending.empty()) {
                            putcode(doc, pending.back());
                            pending.pop_back();
                        } else {
                            putcode(doc, pool[rng() % pool.size()]);
                        }
                    }
                } else if (what < 7) {
                    doc += asciitext(rng);
                } else if (rng() % 2 == 0) {
                    putcode(doc, kanji[rng() % std::size(kanji)]);
                } else if (rng() % 4 != 0) {
                    doc += static_cast<char>(0xA1 + rng() % 63);
                } else {
                    // A byte that begins no character, or a lead byte before no trail byte.
                    doc += std::string_view{"\xfd\xfe\xff\xec"}.at(rng() % 4);
                    // The "1" (0x31) keeps 0xEC from joining the first byte of the next piece as a
                    // valid pair. The cast is needed because a signed char would hold a negative
                    // value and never equal 0xEC.
                    if (static_cast<unsigned char>(doc.back()) == 0xEC) doc += "1";
                }
            }
            // An option line is no text line: a line that would start with "//" gets a lead.
            const std::size_t first = doc.find_last_of('\n') + 1;
            // On the first line find_last_of gives npos, and adding 1 wraps to 0, the start of the
            // document. Blanks are skipped when looking for the slashes, but the x goes before
            // them: " //q" becomes "x //q".
            const std::size_t text = doc.find_first_not_of(" \t", first);
            if (text != std::string::npos && doc.compare(text, 2, "//") == 0)
                doc.insert(doc.begin() + static_cast<std::ptrdiff_t>(first), 'x');
        }
        // Only about one line in four gets CRLF, so such documents mix both endings.
        doc += shape.crlf && rng() % 4 == 0 ? "\r\n" : "\n";
    }
    return doc;
}

// The head must equal the whole first line: with "//seox", a first line "//seox 1" stays. Text
// without a line feed comes back unchanged.
std::string dropheadline(const std::string& text, const std::string& head) {
    const std::size_t end = text.find('\n');
    if (end == std::string::npos || text.compare(0, end, head) != 0) return text;
    return text.substr(end + 1);
}

}  // namespace testsupport
