#include "driver.hpp"

#include <array>
#include <memory>

#include "ambiguity.hpp"
#include "bytes.hpp"
#include "filter_run.hpp"
#include "help.hpp"
#include "kova.hpp"
#include "option_lines.hpp"
#include "options.hpp"
#include "text.hpp"
#include "veldra.hpp"

namespace veldra {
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
    checkambiguity();
    kova::reemit(settings, kova::veldraheadlines, [this](std::string_view line) {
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
            continue;
        }
        const bool echo =
            kova::applyoptionline(settings, line.text.substr(optext), kova::veldraown, err_);
        setup_.reset();  // the settings may have changed
        checkambiguity();
        if (echo) {
            const std::string_view keyword = kova::optionkeyword(line.text.substr(optext));
            if (keyword == "outwx") owedwxon_ = true;
            if (keyword == "inwx") owedwxon_ = false;
            trline(line, false);
        }
    }
    trline(std::nullopt, false);
}

void Veldra::checkambiguity() {
    const std::optional<std::string_view> reason = ambiguity(settings);
    if (reason && !ambiguous_ && !settings.quiet) {
        err_.put("ambiguous settings: ");
        err_.put(*reason);
        err_.put("\n");
        err_.flush();
    }
    ambiguous_ = reason.has_value();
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
    if (!setup_) {
        setup_.emplace(LineSetup{&kova::slotlookup(settings.dosv), emitter_.asciiscan(),
                                 &romaniser_.runtable(), emitter_.blankjoin()});
    }
    const kova::SlotLookup& slots = *setup_->slots;
    const AsciiScan scanascii = setup_->scan;
    const RunTable& runs = *setup_->runs;
    const BlankJoin join = setup_->join;
    kova::OutCursor out(out_);
    if (owedwxon_) {
        out.put(settings.wxon.view());
        owedwxon_ = false;
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* q = p;
        const unsigned found = scanascii(q, end);  // the classes of the ascii bytes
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
        // A double-byte character that is no gaiji, or a single byte: a half-width katakana, a
        // byte 0xFD to 0xFF (which begins no character), or a lead byte that ends the line.
        const std::size_t size =
            kova::islead(static_cast<unsigned char>(*p)) && p + 1 < end ? 2 : 1;
        emitter_.putplain(out, std::string_view{p, size});
        p += size;
    }
    emitter_.endline(out, eol);
    out.done();
}

int runveldra(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err) {
    // The buffers are large; the program lives on the heap, not on the caller's stack.
    return kova::runallocating(err, [&] {
        const auto program = std::make_unique<Veldra>(in, out, err);
        return program->run(args);
    });
}

}  // namespace veldra
