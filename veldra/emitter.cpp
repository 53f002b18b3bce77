#include "emitter.hpp"

#include <utility>

#include "bytes.hpp"
#include "line_input.hpp"
#include "text.hpp"

namespace veldra {
namespace {

bool isendofline(std::string_view text) {
    return text == "\n" || text == "\r\n";
}

}  // namespace

Emitter::Emitter(const kova::FilterSettings& settings, Romaniser& romaniser, kova::OutBuffer& out)
    : settings_(settings), romaniser_(romaniser), out_(out) {
    pending_.reserve(kova::LineReader::linesize);
    framed_.reserve(2 * kova::LineReader::linesize);
}

void Emitter::putpiece(std::optional<std::string_view> text, kova::PieceType type) {
    if (!text || isendofline(*text)) {
        if (ispending_) {
            out_.put(wxescape(std::nullopt));
        } else {
            out_.put(romaniser_.wxgen(std::nullopt, true, type));
        }
        if (text) out_.put(*text);
        return;
    }
    switch (type) {
        case kova::letter:
        case kova::syllable:
            if (ispending_) out_.put(wxescape(std::nullopt, true));
            romaniser_.wxgen(text, false, type);
            return;
        case kova::ascii:
            holdascii(*text);
            return;
        default:
            putplain(*text);
            return;
    }
}

void Emitter::holdascii(std::string_view text) {
    const Romaniser::LetterEnd before = romaniser_.lastletterend();
    out_.put(romaniser_.endrunbefore(text));
    if (!ispending_) heldafter_ = before;
    wxescape(text);
}

AsciiScan Emitter::asciiscan() {
    const AsciiSettings key = AsciiSettings::of(settings_);
    if (classkey_ != key) {
        classkey_ = key;
        classes_ = classify(key);
    }
    return AsciiScan{classes_};
}

bool Emitter::needsframe(std::string_view text, bool runfollows,
                         Romaniser::LetterEnd before) const {
    const char delim = settings_.delim;
    const char nath = settings_.nath;
    const std::string_view off = settings_.wxoff.view();
    // One pass for what looks roman (a letter, the delimiter, the at sign), a WX-off mark, and
    // the prefix before "0", which oskant, with the same settings, would read as a letter.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (kova::isletter(static_cast<unsigned char>(c)) || c == delim || c == '@') return true;
        if (!off.empty() && c == off.front() && text.substr(i).starts_with(off)) return true;
        if (c == nath && i + 1 < text.size() && text[i + 1] == '0') return true;
    }
    if (before == Romaniser::LetterEnd::zero && text.starts_with('0')) return true;
    if (settings_.seox && before == Romaniser::LetterEnd::fragment && text.starts_with('_')) {
        return true;
    }
    if (runfollows && text.ends_with(nath)) return true;
    const char nathline[] = {nath, '_'};
    return runfollows && settings_.seox && text.ends_with(std::string_view{nathline, 2});
}

// Appends a piece of framed text that the WX-on mark follows. The reader copies a KS escape
// ("<ks:" and two hex numbers) nine bytes at a time, marks and all, wherever it stands; so after
// every "<" that would begin one here, the frame is closed and opened again, which leaves no
// "<ks:" in the output for the reader to take.
void Emitter::appendframed(std::string_view piece) {
    const std::string_view on = settings_.wxon.view();
    const std::string_view off = settings_.wxoff.view();
    for (std::size_t at; (at = piece.find('<')) != std::string_view::npos;) {
        const std::string_view from = piece.substr(at);
        const bool opens = from.size() >= 4 ? from.starts_with("<ks:")
                                            : std::string{from}.append(on).starts_with("<ks:");
        framed_.append(piece.substr(0, at + 1));
        if (opens) framed_.append(on).append(off);
        piece.remove_prefix(at + 1);
    }
    framed_.append(piece);
}

// Builds the framed form of text in framed_: blanks at both ends outside the frame, every WX-on
// mark inside closed and repeated.
void Emitter::frame(std::string_view rest) {
    const std::string_view on = settings_.wxon.view();
    const std::string_view off = settings_.wxoff.view();
    framed_.clear();
    std::size_t lead = kova::skipblank(rest);
    if (lead == kova::none) lead = rest.size();
    framed_.append(rest.substr(0, lead));
    rest.remove_prefix(lead);
    for (std::size_t at; (at = kova::findstr(rest, on)) != kova::none;) {
        framed_.append(off);
        appendframed(rest.substr(0, at));
        framed_.append(on).append(on);
        rest.remove_prefix(at + on.size());
    }
    if (rest.empty()) return;
    if (kova::isblankline(rest)) {
        framed_.append(rest);
        return;
    }
    framed_.append(off);
    const std::size_t trail = kova::trailblank(rest);
    if (trail != kova::none) {
        appendframed(rest.substr(0, trail));
        framed_.append(on).append(rest.substr(trail));
    } else {
        appendframed(rest);
        framed_.append(on);
    }
}

std::string_view Emitter::wxescape(std::optional<std::string_view> text, bool runfollows) {
    if (text) {
        if (ispending_) {
            pending_.append(*text);
        } else {
            pending_.assign(*text);
        }
        ispending_ = true;
        return {};
    }
    ispending_ = false;
    if (pending_.empty()) {
        framed_.clear();
    } else if (needsframe(pending_, runfollows, heldafter_)) {
        frame(pending_);
    } else {
        std::swap(framed_, pending_);
    }
    pending_.clear();
    heldafter_ = Romaniser::LetterEnd::other;
    return framed_;
}

}  // namespace veldra
