#include "bench/corpus.hpp"

#include <array>
#include <memory>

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

constexpr std::uint32_t seed = 1996;

constexpr std::array<KindInfo, 7> Kinds{{
    {Kind::random, "random",
     "random syllables, no word repeated, among ASCII words, numbers, punctuation and kanji"},
    {Kind::prose, "prose", "Korean prose, words at their usual frequency, lines of 60 to 80 bytes"},
    {Kind::oneword, "oneword", "one word a line, mostly Korean, some ASCII or kanji"},
    {Kind::shortlines, "short", "lines of 1 to 10 bytes of mixed text"},
    {Kind::ascii, "ascii", "English-like ASCII text, no gaiji"},
    {Kind::kanji, "kanji", "Japanese kanji and kana, double-byte throughout, no gaiji"},
    {Kind::mixed, "mixed",
     "Korean, Japanese and ASCII lines, letters, blank lines and option lines"},
}};

// Text laid out in lines of at most width bytes, broken at spaces (a longer word has a line of
// its own).
void wrap(std::string_view text, std::size_t width, std::string& out) {
    std::size_t linestart = out.size();
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        if (word.empty()) continue;
        if (out.size() > linestart) {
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

class RandomText final : public TextMaker {
  public:
    void append(std::string& out) override {
        if (random_.percent(3)) {
            out += '\n';
            return;
        }
        const std::size_t start = out.size();
        const std::size_t length = random_.between(30, 100);
        while (out.size() - start < length) {
            const std::size_t what = random_.below(100);
            if (what < 42) {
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
            const std::size_t gap = random_.below(100);
            out += gap < 82 ? " " : gap < 92 ? "" : ", ";
        }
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
    void append(std::string& out) override {
        text_.clear();
        for (std::size_t sentences = random_.between(3, 12); sentences > 0; --sentences) {
            prose_.sentence(random_, text_);
            text_ += ' ';
        }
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
        if (text_.size() - at_ < 64) refill();
        const std::size_t most = random_.between(1, 10);
        std::size_t end = at_;
        while (true) {
            const std::size_t next =
                end + (kova::islead(static_cast<unsigned char>(text_[end])) ? 2 : 1);
            if (next - at_ > most && end > at_) break;
            end = next;
            if (end - at_ >= most) break;
        }
        out.append(text_, at_, end - at_).append("\n");
        at_ = end;
    }

  private:
    void refill() {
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
    void append(std::string& out) override {
        text_.clear();
        putcode(text_, ideographicspace);
        for (std::size_t sentences = random_.between(3, 12); sentences > 0; --sentences)
            japanese_.sentence(random_, text_);
        const std::size_t width = random_.between(30, 40) * 2;
        for (std::size_t at = 0; at < text_.size(); at += width)
            out.append(text_, at, width).append("\n");
    }

  private:
    Random random_{seed};
    JapaneseProse japanese_;
    std::string text_;
};

class Mixed final : public TextMaker {
  public:
    void append(std::string& out) override { text_.line(out); }

  private:
    MixedText text_{seed};
};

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
    }
    return nullptr;
}

}  // namespace

std::span<const KindInfo> kinds() {
    return Kinds;
}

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
    block.reserve(blocksize + 8192);
    std::uint64_t written = 0;
    while (written < bytes) {
        block.clear();
        while (block.size() < blocksize && written + block.size() < bytes)
            text->append(block);
        written += block.size();
        write(block);
    }
}

std::string makecorpus(Kind kind, std::uint64_t bytes) {
    std::string s;
    makecorpus(kind, bytes, [&](std::string_view block) { s.append(block); });
    return s;
}

}  // namespace benchload
