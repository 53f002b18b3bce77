#include "veldra/scan_setup.hpp"

#include "common/bytes.hpp"
#include "veldra/text_rules.hpp"

namespace veldra {

ScanSetup::Source ScanSetup::Source::of(const kova::FilterSettings& settings) {
    return {settings.wxon,   settings.wxoff, settings.delim, settings.nath, settings.capon,
            settings.vvoice, settings.seox,  settings.trans, settings.dosv, settings.norm};
}

ScanSetup ScanSetup::of(const Source& source) {
    ScanSetup s;
    s.on = source.on;
    s.off = source.off;
    s.delim = source.delim;
    s.nath = source.nath;
    s.capon = source.capon;
    s.nathwritten = source.capon ? kova::toupperascii(source.nath) : source.nath;
    s.vvoice = source.vvoice;
    s.seox = source.seox;
    s.trans = source.trans;
    s.slots = &kova::slotlookup(source.dosv);
    s.pieces = &runpieces(source.norm, source.capon);
    const std::string_view off = s.off.view();
    const std::string_view on = s.on.view();
    for (unsigned b = 0; b < s.ascii.size(); ++b) {
        const char c = static_cast<char>(b);
        std::uint8_t cls = 0;
        if (b == '\n' || b >= 0x80) {
            s.ascii[b] = stopbyte;
            continue;
        }
        if (looksroman(static_cast<unsigned char>(b), s.delim)) cls |= framebyte;
        if (breaksvoicing({&c, 1}, s.vvoice)) cls |= breakbyte;
        if (c == s.nath || (!off.empty() && c == off.front())) cls |= askbyte;
        if ((!on.empty() && c == on.front()) || c == '<') cls |= carebyte;
        s.ascii[b] = cls;
    }
    std::size_t cares = 0;
    for (unsigned b = 0; b < 128; ++b) {
        if ((s.ascii[b] & carebyte) == 0) continue;
        if (cares < s.carebytes.size()) s.carebytes[cares] = static_cast<unsigned char>(b);
        ++cares;
    }
    if (cares == 1) s.carebytes[1] = s.carebytes[0];
    s.careful = cares > s.carebytes.size();
    for (unsigned t = 0; t < 256; ++t) {
        const char after81[] = {'\x81', static_cast<char>(t)};
        // Any lead byte but 0x81 begins none of the double-byte breaks: 0x82 stands for them.
        const char afterlead[] = {'\x82', static_cast<char>(t)};
        s.breaksafter81[t] = breaksvoicing({after81, 2}, s.vvoice);
        s.breaksafterlead[t] = breaksvoicing({afterlead, 2}, s.vvoice);
    }
    return s;
}

}  // namespace veldra
