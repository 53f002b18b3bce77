#include "oskant/scan_setup.hpp"

#include "common/bytes.hpp"
#include "oskant/roman_parser.hpp"

namespace oskant {

ScanSetup ScanSetup::of(const kova::FilterSettings& settings, bool shortcuts) {
    ScanSetup s;
    s.on = settings.wxon;
    s.off = settings.wxoff;
    s.delim = settings.delim;
    s.nath = settings.nath;
    s.capon = settings.capon;
    s.trans = settings.trans;
    s.dosv = settings.dosv;
    s.marksinert = s.on.empty() && s.off.empty();
    s.written = settings.verbose;
    s.traced = settings.debug(2);
    s.parsetraced = settings.debug(5);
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
