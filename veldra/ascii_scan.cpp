/*
 * Boils the filter settings down to the few bytes that matter and spreads them over a 128-entry
 * table, which AsciiScan then looks up for each ascii byte of a text.
 */
#include "ascii_scan.hpp"

#include "bytes.hpp"

namespace veldra {

AsciiSettings AsciiSettings::of(const kova::FilterSettings& s) {
    const std::string_view off = s.wxoff.view();
    const std::string_view on = s.wxon.view();
    AsciiSettings a;
    a.delim = s.delim;
    a.nath = s.nath;
    a.offfirst = off.empty() ? '\0' : off.front();
    a.onfirst = on.empty() ? '\0' : on.front();
    a.vvoice = s.vvoice;
    a.offempty = off.empty();
    a.onempty = on.empty();
    return a;
}

AsciiClasses classify(const AsciiSettings& settings) {
    AsciiClasses classes{};
    const auto mark = [&classes](char c, AsciiClass cls) {
        const auto b = static_cast<unsigned char>(c);
        // A setting from 0x80 up has no entry and is passed over. Classes add up: with "<" as the
        // delimiter, that byte ends as 2 | 16 = 18.
        if (b < classes.size()) classes[b] |= cls;
    };
    for (unsigned c = 0; c < classes.size(); ++c) {
        if (kova::isletter(static_cast<unsigned char>(c))) classes[c] = looksroman;
    }
    mark('@', looksroman);
    mark(settings.delim, looksroman);
    mark('.', breakscontext);
    mark(',', breakscontext);
    if (!settings.vvoice) {
        mark(' ', breakscontext);
        mark('\t', breakscontext);
    }
    mark(settings.nath, looknearer);
    if (!settings.offempty) mark(settings.offfirst, looknearer);
    if (!settings.onempty) mark(settings.onfirst, onmark);
    mark('<', ksopen);
    // Must come last, since a NUL delimiter or prefix would have set a class here.
    classes[0] = 0;  // no line holds a NUL byte; the scan reads class 0 for no byte
    return classes;
}

}  // namespace veldra
