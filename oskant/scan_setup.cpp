#include "oskant/scan_setup.hpp"

#include "common/bytes.hpp"
#include "oskant/roman_parser.hpp"

namespace oskant {

ScanSetup::Source ScanSetup::Source::of(const kova::FilterSettings& settings, bool shortcuts) {
    return {settings.wxon,     settings.wxoff,    settings.delim, settings.nath,
            settings.capon,    settings.trans,    settings.dosv,  settings.verbose,
            settings.debug(2), settings.debug(5), shortcuts};
}

ScanSetup ScanSetup::of(const Source& source) {
    const bool shortcuts = source.shortcuts;
    ScanSetup s;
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
    for (unsigned b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        std::uint8_t inside = plainbyte;
        std::uint8_t outside = plainbyte;
        if (kova::islead(b)) {
            inside = outside = leadbyte;
        } else if (c == '\n') {
            inside = outside = stopbyte;
        } else if (!shortcuts) {
            inside = outside = rulebyte;  // every byte by the rules
        } else {
            // Inside a run the parser is asked at every byte, which the trace of debug 5 shows;
            // a KS escape begins with "<" inside and outside.
            const bool offfirst = !s.marksinert && !off.empty() && c == off.front();
            if (c == '<' || s.parsetraced || spellingbyte(c) || c == s.nath || offfirst ||
                (!s.marksinert && off.empty())) {
                inside = rulebyte;
            }
            if (c == '<' || on.empty() || c == on.front()) outside = rulebyte;
        }
        s.inside[b] = inside;
        s.outside[b] = outside;
        s.inword[b] =
            spellingbyte(c) && !(s.capon && kova::iscapital(static_cast<unsigned char>(c)));
    }
    s.blankplain = s.inside[' '] == plainbyte;
    return s;
}

}  // namespace oskant
