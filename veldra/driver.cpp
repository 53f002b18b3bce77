#include "driver.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "bytes.hpp"
#include "filter_run.hpp"
#include "help.hpp"
#include "kova.hpp"
#include "option_lines.hpp"
#include "options.hpp"
#include "text.hpp"
#include "veldra.hpp"

namespace veldra {
namespace {

// veldra's own keywords under optdft, besides commonopts.
constexpr std::array<std::string_view, 1> ownkeywords{"dosv"};

// Moves q past the ascii bytes at q (up to end) and returns their classes or-ed together.
// Eight bytes at a time, without a branch on how many of them are ascii: the texts between
// runs are mostly a byte or two long, in no order a guess would follow. The eight may reach
// past end, into the bytes that the line reader keeps readable after every line.
unsigned scanascii(const char*& q, const char* end, const std::array<std::uint8_t, 128>& classes) {
    static_assert(kova::LineReader::readable >= 8);
    // A stop bit at the text's end when it lies within the eight bytes, by the bytes left.
    static constexpr std::array<std::uint64_t, 9> endstop = [] {
        std::array<std::uint64_t, 9> stops{};
        for (std::size_t left = 0; left < 8; ++left)
            stops[left] = std::uint64_t{0x80} << (8 * left);
        return stops;
    }();
    unsigned found = 0;
    for (;;) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, q, 8);
        const auto left = static_cast<std::size_t>(end - q);
        const std::uint64_t stop = (bytes & 0x8080808080808080u) | endstop[left < 8 ? left : 8];
        // The ascii bytes before the first stop (all eight without one), the rest cleared:
        // class 0 is that of NUL, which no line holds.
        bytes &= ((stop & (0 - stop)) >> 7) - 1;
        for (int i = 0; i < 8; ++i)
            found |= classes[(bytes >> (8 * i)) & 0x7F];
        const auto ascii = static_cast<unsigned>(std::countr_zero(stop)) / 8;
        q += ascii;
        if (ascii < 8) return found;
    }
}

}  // namespace

Veldra::Veldra(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err)
    : out_(out),
      err_(err),
      reader_(in),
      romaniser_(settings),
      emitter_(settings, romaniser_, out_) {}

int Veldra::run(std::span<const std::string_view> args) {
    return kova::runprotected(out_, err_, [&] { body(args); });
}

void Veldra::body(std::span<const std::string_view> args) {
    kova::walkcommandline(settings, args, programinfo, out_, err_);
    kova::emitopts(settings, [this](std::string_view line) {
        trline(kova::Line{line, false}, false);
    });
    for (;;) {
        ++settings.lineno;
        const std::string_view raw = reader_.getln(settings.lineno);
        if (raw.empty()) break;  // the end of input; a NUL byte is refused by getln
        const kova::Line line = kova::chopnl(raw);
        const std::size_t optext = kova::optiontext(line.text);
        if (optext == kova::none) {
            trline(line, settings.trans);
        } else if (kova::applyoptionline(settings, line.text.substr(optext), ownkeywords, err_)) {
            trline(line, false);
        }
    }
    trline(std::nullopt, false);
}

void Veldra::trline(std::optional<kova::Line> line, bool translate) {
    if (!line) {
        emitter_.putpiece(std::nullopt, kova::plain);
        return;
    }
    const std::string_view text = line->text;
    const std::string_view eol = line->ending();
    if (!translate) {
        emitter_.putpiece(text, kova::plain);
        emitter_.putpiece(eol, kova::plain);
        return;
    }
    const kova::SlotLookup& slots = kova::slotlookup(settings.dosv);
    const std::array<std::uint8_t, 128>& classes = emitter_.asciiclasses();
    const RunTable& runs = romaniser_.runtable();
    const BlankJoin join = emitter_.blankjoin();
    kova::OutCursor out(out_);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* q = p;
        const unsigned found = scanascii(q, end, classes);  // the classes of the ascii bytes
        // The gaiji slot right after the ascii text, or -1: whether a Hangul run follows it
        // decides some of its frames, so the text is written at once, complete.
        int slot = -1;
        if (end - q >= 2) {
            slot = slots.slot(static_cast<unsigned char>(q[0]), static_cast<unsigned char>(q[1]));
        }
        if (q > p) {
            emitter_.putascii(out, {p, static_cast<std::size_t>(q - p)}, slot >= 0, found);
            p = q;
            if (p == end) break;
        }
        if (slot >= 0) {
            // A run of gaiji goes to the romaniser, which writes it as it reads it.
            p = romaniser_.romanise(p, end, slot, slots, runs, join, out);
            continue;
        }
        // A half-width katakana byte, a lead byte without its trail byte, or a double-byte
        // character that is no gaiji.
        const std::size_t size =
            kova::iskana(static_cast<unsigned char>(*p)) || p + 1 == end ? 1 : 2;
        emitter_.putplain(out, std::string_view{p, size});
        p += size;
    }
    emitter_.endline(out, eol);
    out.done();
}

int runveldra(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err) {
    // The buffers are large; the program lives on the heap, not on the caller's stack.
    const auto program = std::make_unique<Veldra>(in, out, err);
    return program->run(args);
}

}  // namespace veldra
