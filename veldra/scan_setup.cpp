#include "veldra/scan_setup.hpp"

#include "common/bytes.hpp"
#include "veldra/text_rules.hpp"

namespace veldra {

ScanSetup::Source ScanSetup::Source::of(const kova::FilterSettings& settings) {
    return {settings.wxon,   settings.wxoff, settings.delim, settings.nath, settings.capon,
            settings.vvoice, settings.seox,  settings.trans, settings.dosv, settings.norm};
}

namespace {

// The classes of the bytes of ASCII text under vvoice or not, as far as they depend on nothing
// else: the stops, what looks roman whatever the delimiter (the delimiter given as the at sign,
// which looks roman anyway), the breaks, and "<".
constexpr std::array<std::uint8_t, 256> baseclasses(bool vvoice) {
    std::array<std::uint8_t, 256> ascii{};
    for (unsigned b = 0; b < ascii.size(); ++b) {
        const char c = static_cast<char>(b);
        if (b == '\n' || b >= 0x80) {
            ascii[b] = stopbyte;
            continue;
        }
        if (looksroman(static_cast<unsigned char>(b), '@')) ascii[b] |= framebyte;
        if (breaksvoicing({&c, 1}, vvoice)) ascii[b] |= breakbyte;
        if (c == '<') ascii[b] |= carebyte;
    }
    return ascii;
}
constexpr std::array<std::array<std::uint8_t, 256>, 2> BaseClasses{baseclasses(false),
                                                                   baseclasses(true)};

// Whether a double-byte piece breaks the voicing, by its second byte, after the lead byte 0x81
// or (for 0x82) after any other, which begins none of the double-byte breaks.
constexpr std::array<bool, 256> breaksafter(char lead, bool vvoice) {
    std::array<bool, 256> breaks{};
    for (unsigned t = 0; t < 256; ++t) {
        const char piece[] = {lead, static_cast<char>(t)};
        breaks[t] = breaksvoicing({piece, 2}, vvoice);
    }
    return breaks;
}
constexpr std::array<std::array<bool, 256>, 2> BreaksAfter81{breaksafter('\x81', false),
                                                             breaksafter('\x81', true)};
constexpr std::array<std::array<bool, 256>, 2> BreaksAfterLead{breaksafter('\x82', false),
                                                               breaksafter('\x82', true)};

// Whether a byte has classes of its own: the stops have none but theirs.
constexpr bool classed(char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\n';
}

}  // namespace

// The tables that depend on vvoice alone are made when the program is compiled; the bytes that
// the other settings name are added to them here, for option lines may change them often.
void ScanSetup::make(const Source& source, ScanSetup& s) {
    s.on = source.on;
    s.off = source.off;
    s.delim = source.delim;
    s.nath = source.nath;
    s.capon = source.capon;
    s.nathwritten = source.capon ? kova::toupperascii(source.nath) : source.nath;
    s.vvoice = source.vvoice;
    s.seox = source.seox;
    s.trans = source.trans;
    s.dosv = source.dosv;
    s.lookup = &piecelookup(source.dosv);
    const std::size_t style = source.vvoice ? 1 : 0;
    s.ascii = BaseClasses[style];
    const std::string_view off = s.off.view();
    const std::string_view on = s.on.view();
    const auto add = [&s](char c, std::uint8_t cls) {
        if (classed(c)) s.ascii[static_cast<unsigned char>(c)] |= cls;
    };
    add(s.delim, framebyte);
    add(s.nath, askbyte);
    if (!off.empty()) add(off.front(), askbyte);
    // The bytes of class carebyte in order: "<", and the WX-on mark's first byte.
    s.carebytes = {'<', '<'};
    if (!on.empty() && classed(on.front()) && on.front() != '<') {
        add(on.front(), carebyte);
        const auto first = static_cast<unsigned char>(on.front());
        s.carebytes = first < '<' ? std::array<unsigned char, 2>{first, '<'}
                                  : std::array<unsigned char, 2>{'<', first};
    }
    const auto firstof = [](std::string_view mark) {
        return static_cast<unsigned char>(mark.empty() ? '\n' : mark.front());
    };
    const auto splat = [](unsigned char b) { return kova::Bytes16{} + b; };
    s.delim16 = splat(static_cast<unsigned char>(s.delim));
    s.askorcare16 = {splat(static_cast<unsigned char>(s.nath)), splat(firstof(off)),
                     splat(firstof(on)), splat('<')};
    s.blanksbreak = !source.vvoice;
    s.blankbreaks16 = splat(s.blanksbreak ? 0xFF : 0x00);
    s.breaksafter81 = BreaksAfter81[style];
    s.breaksafterlead = BreaksAfterLead[style];
}

}  // namespace veldra
