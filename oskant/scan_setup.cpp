#include "oskant/scan_setup.hpp"

#include "common/bytes.hpp"
#include "oskant/roman_parser.hpp"

namespace oskant {

namespace {

using Classes = std::array<std::uint8_t, 256>;

// The class of a byte that no setting names: a lead byte, the newline, or else as given.
constexpr std::uint8_t fixedclass(unsigned b, std::uint8_t otherwise) {
    if (kova::islead(b)) return leadbyte;
    return b == '\n' ? std::uint8_t{stopbyte} : otherwise;
}

// Every byte by the rules; inside a run "<" and the letters and "@"; outside it "<". The bytes
// that the settings name are added to the last two.
constexpr Classes classes(bool (*rules)(char)) {
    Classes c{};
    for (unsigned b = 0; b < 256; ++b)
        c[b] = fixedclass(b, rules(static_cast<char>(b)) ? rulebyte : plainbyte);
    return c;
}
constexpr Classes AllRules = classes([](char) { return true; });
constexpr Classes InsideRules = classes([](char c) { return c == '<' || spellingbyte(c); });
constexpr Classes OutsideRules = classes([](char c) { return c == '<'; });

// The bytes that go on a word from its first byte, with capitals off and on.
constexpr std::array<bool, 256> inword(bool capon) {
    std::array<bool, 256> in{};
    for (unsigned b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        in[b] = spellingbyte(c) && !(capon && kova::iscapital(static_cast<unsigned char>(c)));
    }
    return in;
}
constexpr std::array<std::array<bool, 256>, 2> InWord{inword(false), inword(true)};

// A byte that a setting names goes by the rules, unless it is a lead byte or the newline.
void takesrules(Classes& c, char b) {
    const auto u = static_cast<unsigned char>(b);
    c[u] = fixedclass(u, rulebyte);
}

}  // namespace

ScanSetup::Source ScanSetup::Source::of(const kova::FilterSettings& settings, bool shortcuts,
                                        bool watched) {
    return {settings.wxon,     settings.wxoff,    settings.delim, settings.nath,
            settings.capon,    settings.trans,    settings.dosv,  settings.verbose,
            settings.debug(2), settings.debug(5), shortcuts,      watched};
}

void ScanSetup::make(const Source& source, ScanSetup& s) {
    const bool shortcuts = source.shortcuts;
    s.on = source.on;
    s.off = source.off;
    s.delim = source.delim;
    s.nath = source.nath;
    s.capon = source.capon;
    s.trans = source.trans;
    s.dosv = source.dosv;
    s.marksinert = s.on.empty() && s.off.empty();
    // Under silent the output is dropped whole (Filter::started); only the traces of debug 2 show
    // what is not written.
    s.written = source.written || !source.traced;
    s.traced = source.traced;
    s.parsetraced = source.parsetraced;
    const std::string_view on = s.on.view();
    const std::string_view off = s.off.view();
    s.words = shortcuts && !off.empty() && !spellingbyte(off.front()) && !spellingbyte(s.nath) &&
              !spellingbyte(s.delim) && s.delim != '\r' && s.delim != '\n' && s.written &&
              !s.traced && !s.parsetraced;
    if (!shortcuts) {
        s.inside = s.outside = AllRules;
    } else {
        // Inside a run the parser is asked at every byte, which the trace of debug 5 shows; with
        // an empty WX-off mark (and a WX-on mark), every byte may leave the run. A KS escape
        // begins with "<" inside and outside.
        if (s.parsetraced || (!s.marksinert && off.empty())) {
            s.inside = AllRules;
        } else {
            s.inside = InsideRules;
            takesrules(s.inside, s.nath);
            if (!s.marksinert) takesrules(s.inside, off.front());
        }
        if (on.empty()) {
            s.outside = AllRules;
        } else {
            s.outside = OutsideRules;
            takesrules(s.outside, on.front());
        }
    }
    const auto plainmark = [](std::string_view mark) {
        for (const char c : mark) {
            if (c == '<' || static_cast<unsigned char>(c) >= 0x80) return false;
        }
        return true;
    };
    s.dropped = shortcuts && !source.written && !source.traced && !source.parsetraced &&
                plainmark(on) && plainmark(off);
    s.gaiji = nullptr;
    if (source.watched) {
        s.gaiji = &kova::slotlookup(s.dosv);
        for (unsigned b = 0; b < 256; ++b) {
            if (s.gaiji->rowoflead[b] == 0) continue;
            s.inside[b] = gaijilead;
            s.outside[b] = gaijilead;
        }
    }
    s.looked = OutsideRules;
    for (unsigned b = 0x80; b < 256; ++b) {
        if (s.gaiji != nullptr && s.gaiji->rowoflead[b] != 0) s.looked[b] = gaijilead;
    }
    s.inword = InWord[s.capon ? 1 : 0];
    const auto quick = [](char c) {
        return c != '<' && c != '\r' && !kova::islead(static_cast<unsigned char>(c));
    };
    s.quickon = on.size() == 1 && quick(on.front()) ? on.front() : '\n';
    s.quickoff = !s.marksinert && off.size() == 1 && quick(off.front()) ? off.front() : '\n';
    s.quicknath = quick(s.nath) && (off.empty() || off.front() != s.nath) ? s.nath : '\n';
    s.blankplain = s.inside[' '] == plainbyte;
    // A WX-on mark of one byte makes the classes outside a run those of "<", the newline and the
    // mark's byte (no lead byte, newline or carriage return) over plain ASCII.
    s.quickframes = shortcuts && s.quickon != '\n' && s.quickoff != '\n';
}

}  // namespace oskant
