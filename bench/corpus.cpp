/*
 * Makes benchmark text of a chosen kind and hands it out in blocks of about a mebibyte. makecorpus
 * gets one TextMaker from maker and calls append on it until the size is reached, so the maker's
 * state (its random sequence, unused text, words already made) carries over from block to block.
 * Makers start from the same constant seed, which makes a kind come out the same on each run. The
 * table of kinds serves lookup by name and the switch in maker serves creation, so a new kind
 * needs an entry in both.
 */
#include "bench/corpus.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "bench/distinct_words.hpp"
#include "bench/english_prose.hpp"
#include "bench/gaiji_text.hpp"
#include "bench/japanese_prose.hpp"
#include "bench/korean_prose.hpp"
#include "bench/mixed_text.hpp"
#include "bench/random_draw.hpp"
#include "bench/shift_jis_text.hpp"
#include "common/bytes.hpp"

namespace benchload {
namespace {

// Changing this changes the text of the corpora, so timings taken before and after could no longer
// be compared.
constexpr std::uint32_t seed = 1996;

// The size is written out, so it must grow with the list: an entry too few would leave a
// value-initialized one, which reads as Kind::random with an empty name.
constexpr std::array<KindInfo, 14> Kinds{{
    {Kind::random, "random",
     "random syllables, no word repeated, among ASCII words, numbers, punctuation and kanji"},
    {Kind::prose, "prose", "Korean prose, words at their usual frequency, lines of 60 to 80 bytes"},
    {Kind::oneword, "oneword", "one word a line, mostly Korean, some ASCII or kanji"},
    {Kind::shortlines, "short", "lines of 1 to 10 bytes of mixed text"},
    {Kind::ascii, "ascii", "English-like ASCII text, no gaiji"},
    {Kind::kanji, "kanji", "Japanese kanji and kana, double-byte throughout, no gaiji"},
    {Kind::mixed, "mixed",
     "Korean, Japanese and ASCII lines, letters, blank lines and option lines"},
    {Kind::longlines, "long", "Korean prose in lines of 2,000 to 4,400 bytes"},
    {Kind::onechar, "onechar", "one character a line: mostly a syllable, else a letter or kanji"},
    {Kind::japanesekorean, "jako", "Japanese sentences with Korean words and phrases in them"},
    {Kind::optionlines, "options", "option lines of every kind, a line of Korean now and then"},
    {Kind::alternating, "alternating", "Hangul syllables and ASCII letters by turns"},
    {Kind::letters, "letters", "words of random small ASCII letters, as roman text"},
    {Kind::beyondcp932, "beyond",
     "UTF-8: Korean with emoji, accented Latin and other text that CP932 lacks"},
}};

// Text laid out in lines of at most width bytes, broken at spaces (a longer word has a line of
// its own).
void wrap(std::string_view text, std::size_t width, std::string& out) {
    // out may already hold earlier lines, so widths are measured from here and not from the start
    // of the string.
    std::size_t linestart = out.size();
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // When no space is left, npos + 1 would wrap to 0 and remove nothing, and the loop would
        // never end; the whole rest is taken instead.
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        // Leading or doubled spaces give empty words; skipping them makes a run of spaces count as
        // one.
        if (word.empty()) continue;
        if (out.size() > linestart) {
            // The 1 is the joining space. With width 10, "abc defgh ij" puts "defgh" after "abc"
            // (3 + 1 + 5 = 9), but "ij" would make 9 + 1 + 2 = 12 and starts a new line.
            if (out.size() - linestart + 1 + word.size() > width) {
                out += '\n';
                linestart = out.size();
            } else {
                out += ' ';
            }
        }
        out += word;
    }
    out += '\n';
}

void asciiword(Random& random, std::string& out) {
    const std::size_t letters = random.between(1, 8);
    const std::size_t style = random.below(10);  // lower case, a capital first, or capitals
    for (std::size_t i = 0; i < letters; ++i) {
        // Styles 0 to 6 give small letters, 7 and 8 a capital first, 9 capitals throughout: 70, 20
        // and 10 percent of the words.
        const char base = style == 9 || (style >= 7 && i == 0) ? 'A' : 'a';
        out += static_cast<char>(base + random.below(26));
    }
}

class TextMaker {
  public:
    virtual ~TextMaker() = default;
    // Appends one or more whole lines.
    virtual void append(std::string& out) = 0;
};

// Lines of pieces drawn by percentage: 42 distinct Korean words, 22 ASCII words, 12 numbers, 10
// punctuation marks and 14 kanji words, with 3 lines in 100 left blank.
class RandomText final : public TextMaker {
  public:
    void append(std::string& out) override {
        if (random_.percent(3)) {
            out += '\n';
            return;
        }
        const std::size_t start = out.size();
        const std::size_t length = random_.between(30, 100);
        // length is a target, not a limit: the piece that reaches it is kept whole, and the
        // trimming below can then make the line a little shorter.
        while (out.size() - start < length) {
            const std::size_t what = random_.below(100);
            if (what < 42) {
                // Two syllables for 40 percent of the words, three for 35 and four for 25.
                // DistinctWords moves on to a longer word once a length is used up.
                const std::size_t n = random_.below(100);
                words_.word(n < 40 ? 2 : n < 75 ? 3 : 4, out);
            } else if (what < 64) {
                asciiword(random_, out);
            } else if (what < 76) {
                out += std::to_string(random_.below(100000));
            } else if (what < 86) {
                constexpr std::string_view punctuation = "()[].,;:?!\"'-+=*%&@#";
                out += punctuation[random_.below(punctuation.size())];
            } else {
                japanese_.kanjiword(random_, out);
            }
            // One gap in ten is empty, so a number or a kanji word can touch its neighbour without
            // a space.
            const std::size_t gap = random_.below(100);
            out += gap < 82 ? " " : gap < 92 ? "" : ", ";
        }
        // The test against start keeps the trimming out of earlier lines. A Shift-JIS trail byte
        // is 0x40 or more, so a space or comma found here is never half of a character.
        while (out.size() > start && (out.back() == ' ' || out.back() == ','))
            out.pop_back();
        out += '\n';
    }

  private:
    Random random_{seed};
    DistinctWords words_;
    JapaneseProse japanese_;
};

// Paragraphs of sentences wrapped at 60 to 80 bytes, a blank line after each.
template <typename Prose>
class Paragraphs final : public TextMaker {
  public:
    // Prose needs only a sentence method that appends to a string. The text is gathered in a
    // member so that its storage is reused from call to call.
    void append(std::string& out) override {
        text_.clear();
        for (std::size_t sentences = random_.between(3, 12); sentences > 0; --sentences) {
            prose_.sentence(random_, text_);
            text_ += ' ';
        }
        // One width is drawn for the whole paragraph. The space after the last sentence leaves no
        // trace, since wrap writes spaces only between words.
        wrap(text_, random_.between(60, 80), out);
        out += '\n';
    }

  private:
    Random random_{seed};
    Prose prose_;
    std::string text_;
};

class OneWord final : public TextMaker {
  public:
    void append(std::string& out) override {
        const std::size_t what = random_.below(100);
        if (what < 82) {
            korean_.word(random_, out);
        } else if (what < 92) {
            const std::size_t start = out.size();
            english_.word(random_, out);
            // Only a small letter is changed: subtracting 32 turns 'a' (97) into 'A' (65), but
            // would spoil any other byte.
            if (random_.percent(30) && out[start] >= 'a' && out[start] <= 'z')
                out[start] = static_cast<char>(out[start] - 32);
        } else {
            japanese_.kanjiword(random_, out);
        }
        out += '\n';
    }

  private:
    Random random_{seed};
    KoreanProse korean_;
    EnglishProse english_;
    JapaneseProse japanese_;
};

// Mixed text cut into lines of 1 to 10 bytes, never inside a double-byte character.
class ShortLines final : public TextMaker {
  public:
    void append(std::string& out) override {
        // A line takes at most 10 bytes, so with 64 or more unread the scan below can't run off
        // the end of text_. The first call finds text_ empty and fills it too.
        if (text_.size() - at_ < 64) refill();
        const std::size_t most = random_.between(1, 10);
        std::size_t end = at_;
        while (true) {
            const std::size_t next =
                end + (kova::islead(static_cast<unsigned char>(text_[end])) ? 2 : 1);
            // The test on end lets the first character through whatever the limit. With a limit of
            // 3 and double-byte text, the line stops at 2 bytes because the next character would
            // make 4; with a limit of 1, a double-byte character still goes out whole, as a line
            // of 2 bytes.
            if (next - at_ > most && end > at_) break;
            end = next;
            if (end - at_ >= most) break;
        }
        out.append(text_, at_, end - at_).append("\n");
        at_ = end;
    }

  private:
    void refill() {
        // Only the used part is dropped. The unread tail stays in front of the new words, so no
        // text is lost at a refill, and at_ must go back to 0 with it.
        text_.erase(0, at_);
        at_ = 0;
        while (text_.size() < 4096) {
            const std::size_t what = random_.below(100);
            if (what < 50) {
                korean_.word(random_, text_);
            } else if (what < 70) {
                english_.word(random_, text_);
            } else if (what < 80) {
                text_ += std::to_string(random_.below(10000));
            } else if (what < 90) {
                japanese_.kanjiword(random_, text_);
            } else {
                constexpr std::string_view punctuation = "().,?!:\"-";
                text_ += punctuation[random_.below(punctuation.size())];
            }
            text_ += ' ';
        }
    }

    Random random_{seed};
    KoreanProse korean_;
    EnglishProse english_;
    JapaneseProse japanese_;
    std::string text_;
    std::size_t at_ = 0;
};

// Paragraphs that begin with an ideographic space, cut into lines of 60 to 80 bytes.
class KanjiText final : public TextMaker {
  public:
    // Gathers a paragraph of purely double-byte text, then cuts it at fixed offsets without
    // looking at the characters.
    void append(std::string& out) override {
        text_.clear();
        putcode(text_, ideographicspace);
        for (std::size_t sentences = random_.between(3, 12); sentences > 0; --sentences)
            japanese_.sentence(random_, text_);
        // The width must be even: 35 * 2 = 70 bytes hold exactly 35 characters. A single one-byte
        // character in text_ would shift the later cuts into the middle of characters.
        const std::size_t width = random_.between(30, 40) * 2;
        // The last piece is usually shorter than width; append stops at the end of text_ by
        // itself.
        for (std::size_t at = 0; at < text_.size(); at += width)
            out.append(text_, at, width).append("\n");
    }

  private:
    Random random_{seed};
    JapaneseProse japanese_;
    std::string text_;
};

// Leaves the drawing to MixedText, which is given the seed directly, so no Random is held here.
class Mixed final : public TextMaker {
  public:
    void append(std::string& out) override { text_.line(out); }

  private:
    MixedText text_{seed};
};

// Korean prose wrapped at 2,000 to 4,400 bytes, one paragraph a line.
class LongLines final : public TextMaker {
  public:
    void append(std::string& out) override {
        text_.clear();
        // 4,600 is more than the greatest width, so wrap has at least one break to make: the lines
        // before it are filled close to the width and the last one takes the rest.
        while (text_.size() < 4600) {
            prose_.sentence(random_, text_);
            text_ += ' ';
        }
        wrap(text_, random_.between(2000, 4400), out);
    }

  private:
    Random random_{seed};
    KoreanProse prose_;
    std::string text_;
};

// One character a line: a syllable gaiji most often, else a letter gaiji, an ASCII letter or
// digit, a kanji, or punctuation.
class OneChar final : public TextMaker {
  public:
    void append(std::string& out) override {
        // The shares are 70 percent syllables, 8 letter gaiji, 10 ASCII letters or digits, 7 kanji
        // and 5 punctuation.
        const std::size_t what = random_.below(100);
        if (what < 70) {
            const std::span<const std::uint16_t> syllables = syllablegaiji();
            // Each syllable of the set is equally likely here, unlike in the prose kinds, where
            // words are drawn by rank and a few syllables dominate.
            putcode(out, syllables[random_.below(syllables.size())]);
        } else if (what < 78) {
            const std::span<const std::uint16_t> letters = lettergaiji();
            putcode(out, letters[random_.below(letters.size())]);
        } else if (what < 88) {
            constexpr std::string_view ascii = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789";
            out += ascii[random_.below(ascii.size())];
        } else if (what < 95) {
            const std::span<const std::uint16_t> kanji = levelonekanji();
            putcode(out, kanji[random_.below(kanji.size())]);
        } else {
            constexpr std::string_view punctuation = ".,?!()-";
            out += punctuation[random_.below(punctuation.size())];
        }
        out += '\n';
    }

  private:
    Random random_{seed};
};

// Japanese sentences, each with Korean words or a short Korean phrase put in among its own,
// cut into lines of 60 to 80 bytes, never inside a double-byte character.
class JapaneseKorean final : public TextMaker {
  public:
    void append(std::string& out) override {
        text_.clear();
        for (std::size_t sentences = random_.between(2, 6); sentences > 0; --sentences) {
            // Two to five words come before each sentence, 55 percent of them kanji and the rest
            // Korean.
            for (std::size_t parts = random_.between(2, 5); parts > 0; --parts) {
                if (random_.percent(55)) {
                    japanese_.kanjiword(random_, text_);
                } else {
                    korean_.word(random_, text_);
                }
            }
            japanese_.sentence(random_, text_);
        }
        const std::size_t width = random_.between(60, 80);
        std::size_t at = 0;
        while (at < text_.size()) {
            std::size_t end = at;
            // Korean words can hold ASCII digits and commas, so a fixed even cut as in KanjiText
            // would split characters; the scan goes character by character. A line can pass width
            // by one byte: at width 61, a double-byte character begun at 60 ends at 62.
            while (end < text_.size() && end - at < width) {
                end += kova::islead(static_cast<unsigned char>(text_[end])) ? 2 : 1;
            }
            // Keeps end inside text_ should its last byte look like a lead byte.
            end = std::min(end, text_.size());
            out.append(text_, at, end - at).append("\n");
            at = end;
        }
    }

  private:
    Random random_{seed};
    JapaneseProse japanese_;
    KoreanProse korean_;
    std::string text_;
};

// Option lines as a document that sets and resets its settings would hold them: every keyword,
// with and without parameters, now and then in capitals or after blanks, and a line of Korean
// among them now and then.
class OptionLines final : public TextMaker {
  public:
    void append(std::string& out) override {
        if (random_.percent(8)) {
            prose_.word(random_, out);
            out += '\n';
            return;
        }
        // Entries are drawn with equal chance, and the "//" is added below. The size is written
        // out: an entry too few would leave an empty one, giving a line of "//" alone.
        static constexpr std::array<std::string_view, 34> options{
            "capon",  "capoff", "vvoice",    "nvoice",  "norm",     "dosv",       "optthru",
            "optdft", "notra",  "trans",     "delim -", "delim _",  "delim=-",    "nath *",
            "nath=#", "wxon ]", "wxoff [",   "wxon=>>", "wxoff=<<", "seox",       "inwx",
            "outwx",  "kw",     "jh",        "q",       "jnew",     "jold",       "vtrig",
            "ntrig",  "dump",   "kson <ks:", "ksoff >", "Capon",    "hello world"};
        // Nine option lines in ten start at the margin, the others after one to three blanks, as
        // in "  //capon".
        const std::size_t blanks = random_.percent(10) ? random_.between(1, 3) : 0;
        out.append(blanks, ' ');
        out += "//";
        out += options[random_.below(options.size())];
        out += '\n';
    }

  private:
    Random random_{seed};
    KoreanProse prose_;
};

// Words of a few Hangul syllables, each followed by one or two ASCII letters.
class Alternating final : public TextMaker {
  public:
    void append(std::string& out) override {
        const std::span<const std::uint16_t> syllables = syllablegaiji();
        const std::size_t start = out.size();
        const std::size_t length = random_.between(40, 90);
        while (out.size() - start < length) {
            // A word takes 4 to 17 bytes with its blank: one syllable and one letter at the least,
            // four syllables with two letters each at the most.
            for (std::size_t n = random_.between(1, 4); n > 0; --n) {
                putcode(out, syllables[random_.below(syllables.size())]);
                for (std::size_t k = random_.between(1, 2); k > 0; --k)
                    out += static_cast<char>('a' + random_.below(26));
            }
            out += ' ';
        }
        // The loop runs at least once, as length is 40 or more, and each pass ends in a blank. So
        // the last byte is that blank, and turning it into the newline avoids a trailing space.
        out.back() = '\n';
    }

  private:
    Random random_{seed};
};

// Words of 1 to 10 random small letters between blanks, which oskant reads as roman text.
class Letters final : public TextMaker {
  public:
    void append(std::string& out) override {
        const std::size_t start = out.size();
        const std::size_t length = random_.between(40, 90);
        while (out.size() - start < length) {
            // A word adds 2 to 11 bytes with its blank, so a line, newline included, passes length
            // by at most 10 bytes.
            for (std::size_t n = random_.between(1, 10); n > 0; --n)
                out += static_cast<char>('a' + random_.below(26));
            out += ' ';
        }
        out.back() = '\n';
    }

  private:
    Random random_{seed};
};

// UTF-8 lines of Hangul syllables, ASCII words, emoji, accented Latin letters and other
// characters that CP932 lacks, which kovaconv -reverse writes as escapes.
class BeyondCp932 final : public TextMaker {
  public:
    void append(std::string& out) override {
        const std::size_t start = out.size();
        // The length is in bytes of UTF-8: a Hangul syllable counts 3 and an emoji 4, so lines
        // differ widely in their number of characters.
        const std::size_t length = random_.between(50, 120);
        while (out.size() - start < length) {
            const std::size_t what = random_.below(100);
            if (what < 40) {
                for (std::size_t n = random_.between(1, 4); n > 0; --n)
                    pututf8(out, static_cast<char32_t>(0xAC00 + random_.below(11172)));
            } else if (what < 60) {
                asciiword(random_, out);
            } else if (what < 80) {
                pututf8(out, static_cast<char32_t>(0x1F300 + random_.below(0x150)));
            } else if (what < 92) {
                constexpr std::array<char32_t, 12> accented{U'é', U'è', U'ü', U'ñ', U'ç', U'å',
                                                            U'ø', U'ł', U'ő', U'ş', U'ğ', U'ž'};
                // A plain letter goes first, so that the accented one stands inside a word,
                // directly after ASCII.
                out += static_cast<char>('a' + random_.below(26));
                pututf8(out, accented[random_.below(accented.size())]);
            } else {
                // Hangul Jamo and compatibility letters outside the gaiji's, symbols, CJK
                // Extension A: none of them in CP932.
                constexpr std::array<char32_t, 6> others{U'\u1100', U'\u3164', U'\u2603',
                                                         U'\u20AC', U'\u3400', U'\u00A9'};
                pututf8(out, others[random_.below(others.size())]);
            }
            out += ' ';
        }
        out.back() = '\n';
    }

  private:
    // Appends one character in the shortest UTF-8 form. U+00E9 gives C3 A9, U+AC00 gives EA B0 80
    // and U+1F300 gives F0 9F 8C 80. The value isn't checked, so callers must pass a valid code
    // point that is no surrogate.
    static void pututf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    Random random_{seed};
};

// Each call gives a fresh maker, which starts again at the seed. makecorpus uses the result
// without testing it, so every enumerator needs a case here; the null pointer is left for values
// outside the enumeration.
std::unique_ptr<TextMaker> maker(Kind kind) {
    switch (kind) {
        case Kind::random:
            return std::make_unique<RandomText>();
        case Kind::prose:
            return std::make_unique<Paragraphs<KoreanProse>>();
        case Kind::oneword:
            return std::make_unique<OneWord>();
        case Kind::shortlines:
            return std::make_unique<ShortLines>();
        case Kind::ascii:
            return std::make_unique<Paragraphs<EnglishProse>>();
        case Kind::kanji:
            return std::make_unique<KanjiText>();
        case Kind::mixed:
            return std::make_unique<Mixed>();
        case Kind::longlines:
            return std::make_unique<LongLines>();
        case Kind::onechar:
            return std::make_unique<OneChar>();
        case Kind::japanesekorean:
            return std::make_unique<JapaneseKorean>();
        case Kind::optionlines:
            return std::make_unique<OptionLines>();
        case Kind::alternating:
            return std::make_unique<Alternating>();
        case Kind::letters:
            return std::make_unique<Letters>();
        case Kind::beyondcp932:
            return std::make_unique<BeyondCp932>();
    }
    return nullptr;
}

}  // namespace

// The span points at a constant table, so it stays valid for the whole run, and its order is that
// of the table.
std::span<const KindInfo> kinds() {
    return Kinds;
}

// The name must match exactly, capitals included; an unknown one gives nullopt.
std::optional<Kind> kindnamed(std::string_view name) {
    for (const KindInfo& k : Kinds) {
        if (k.name == name) return k.kind;
    }
    return std::nullopt;
}

void makecorpus(Kind kind, std::uint64_t bytes,
                const std::function<void(std::string_view)>& write) {
    const std::unique_ptr<TextMaker> text = maker(kind);
    std::string block;
    constexpr std::size_t blocksize = std::size_t{1} << 20;
    // The append that crosses blocksize can run past it by a whole paragraph, over 4,600 bytes for
    // the long lines; the extra room spares a reallocation for such a case.
    block.reserve(blocksize + 8192);
    std::uint64_t written = 0;
    while (written < bytes) {
        block.clear();
        // Both limits are tested before an append, never within one. For 100 bytes and appends of
        // 70, the second is still made and the block holds 140. A size of 0 makes no text and
        // never calls write.
        while (block.size() < blocksize && written + block.size() < bytes)
            text->append(block);
        written += block.size();
        // block is cleared and filled again on the next round, so write must use or copy the view
        // before it returns.
        write(block);
    }
}

std::string makecorpus(Kind kind, std::uint64_t bytes) {
    std::string s;
    makecorpus(kind, bytes, [&](std::string_view block) { s.append(block); });
    return s;
}

}  // namespace benchload
