#include "workloads.hpp"

#include <array>
#include <random>
#include <vector>

#include "bytes.hpp"
#include "kova.hpp"

namespace benchload {
namespace {

// Double-byte codes of common kanji and full-width punctuation in Shift-JIS.
constexpr std::array<std::uint16_t, 24> Kanji{
    0x93FA, 0x967B, 0x8CEA, 0x8A77, 0x8D91, 0x906C, 0x91E5, 0x8A77, 0x90B6, 0x8E9E, 0x8F91, 0x9441,
    0x88EA, 0x93F1, 0x8E4F, 0x944E, 0x8C8E, 0x8F54, 0x8A4A, 0x94AD, 0x8142, 0x8141, 0x8175, 0x8176};
constexpr std::array<std::string_view, 16> Words{
    "Seoul", "Korea", "KBS", "e-mail", "PC-98",  "DOS/V", "Windows", "MS-DOS",
    "the",   "and",   "OK",  "TV",     "CD-ROM", "NEC",   "IBM",     "FAX"};
constexpr std::array<std::string_view, 5> OptionLines{"//vvoice", "//nvoice", "//delim -",
                                                      "//nath *", "//q"};

void putcode(std::string& s, std::uint16_t code) {
    s += static_cast<char>(code >> 8);
    s += static_cast<char>(code & 0xFF);
}

// PC-98 codes of the syllable gaiji, most frequent first (slot order puts the common syllables
// of each initial early enough for this purpose), and of the letter gaiji.
struct Pools {
    std::vector<std::uint16_t> syllables;
    std::vector<std::uint16_t> letters;
};

const Pools& pools() {
    static const Pools p = [] {
        Pools q;
        for (int i = 0; i < kova::slotcount; ++i) {
            const kova::SlotEntry& e = kova::SlotTable[static_cast<std::size_t>(i)];
            if (e.hangul == 0) continue;
            (e.jamo != 0 ? q.letters : q.syllables).push_back(kova::topc98(kova::slotcode(i)));
        }
        return q;
    }();
    return p;
}

class Generator {
  public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    // One line, newline included.
    void line(std::string& s) {
        const unsigned kind = pick(100);
        if (kind < 4) {
            s += '\n';  // paragraph break
            return;
        }
        if (kind < 5) {
            s.append(OptionLines[pick(OptionLines.size())]).append("\n");
            return;
        }
        const std::size_t start = s.size();
        const std::size_t length = 30 + pick(70);
        const bool japanese = kind < 15;
        while (s.size() - start < length) {
            const unsigned what = pick(100);
            if (japanese ? what < 70 : what < 8) {
                kanjiword(s);
            } else if (what < 82) {
                koreanword(s);
            } else if (what < 90) {
                s.append(Words[pick(Words.size())]);
            } else if (what < 96) {
                s.append(std::to_string(pick(10000)));
            } else {
                s += "(.,?!:\"-"[pick(8)];
            }
            s += pick(10) == 0 ? ", " : " ";
        }
        s.back() = pick(3) == 0 ? '.' : ' ';
        s += '\n';
    }

  private:
    unsigned pick(std::size_t n) {
        return static_cast<unsigned>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_));
    }
    // A skewed pick: small indices far more often, as in real text.
    std::size_t skewed(std::size_t n) {
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
        return static_cast<std::size_t>(u * u * u * static_cast<double>(n)) % n;
    }
    void koreanword(std::string& s) {
        const Pools& p = pools();
        const unsigned n = 1 + pick(4);
        for (unsigned i = 0; i < n; ++i)
            putcode(s, p.syllables[skewed(p.syllables.size())]);
        if (pick(40) == 0) putcode(s, p.letters[pick(p.letters.size())]);
    }
    void kanjiword(std::string& s) {
        const unsigned n = 1 + pick(3);
        for (unsigned i = 0; i < n; ++i)
            putcode(s, Kanji[pick(Kanji.size())]);
    }

    std::mt19937 rng_;
};

}  // namespace

void makecorpus(std::uint64_t bytes, std::uint32_t seed,
                const std::function<void(std::string_view)>& write) {
    Generator g(seed);
    std::string block;
    constexpr std::size_t blocksize = std::size_t{1} << 20;
    block.reserve(blocksize + 1024);
    std::uint64_t written = 0;
    while (written < bytes) {
        block.clear();
        while (block.size() < blocksize && written + block.size() < bytes)
            g.line(block);
        written += block.size();
        write(block);
    }
}

std::string makecorpus(std::uint64_t bytes, std::uint32_t seed) {
    std::string s;
    makecorpus(bytes, seed, [&](std::string_view block) { s.append(block); });
    return s;
}

std::string gaijiline(int n) {
    const std::uint16_t ka = pools().syllables.front();
    std::string s;
    for (int i = 0; i < n; ++i)
        putcode(s, ka);
    return s + '\n';
}

std::string branchingword(std::size_t bytes) {
    std::string s;
    while (s.size() + 4 < bytes)
        s += "kakk";
    s.resize(bytes - 1);
    return s + "x\n";
}

std::string syllableline(int n, bool capitals) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += capitals ? "Ka" : "ka";
    return s + '\n';
}

std::string cutlines(std::string_view text, std::size_t linelength, std::size_t total) {
    std::string s;
    std::string line;
    for (std::size_t at = 0; s.size() < total && at < text.size();) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view piece = text.substr(at, nl - at);
        at = nl + 1;
        if (piece.empty() || piece.find_first_not_of(" \t") == std::string_view::npos ||
            piece.substr(piece.find_first_not_of(" \t")).starts_with("//")) {
            continue;
        }
        for (std::size_t i = 0; i < piece.size(); ++i) {
            line += piece[i];
            // A double-byte character goes whole.
            if (kova::islead(static_cast<unsigned char>(piece[i])) && i + 1 < piece.size()) {
                line += piece[++i];
            }
            if (line.size() >= linelength) {
                s.append(line).append("\n");
                line.clear();
            }
        }
        line += ' ';
    }
    return s;
}

std::string linesoflength(std::size_t linelength, std::size_t total) {
    return cutlines(makecorpus(total + total / 8 + 4096, 7), linelength, total);
}

}  // namespace benchload
