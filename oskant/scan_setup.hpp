// All that oskant's line scan takes from the settings, made from them after the command line and
// after an option line that changes them: the marks and characters, what the output and the
// traces are, and the classes of bytes inside and outside a roman run, each made by running its
// rule over all 256 bytes.
#pragma once

#include <array>
#include <cstdint>

#include "common/kova.hpp"
#include "common/settings.hpp"

namespace oskant {

// What a byte tells the scan where it stands.
enum ByteClass : std::uint8_t {
    plainbyte = 0,  // a piece of its own, written as it stands
    leadbyte = 1,   // the first of a double-byte character, written with the byte after it
    gaijilead = 2,  // the same, where the character may be a gaiji of the layout written
    stopbyte = 3,   // the newline: the line ends
    rulebyte = 4,   // the rules decide: a letter, "@", "<", the prefix, a mark's first byte
};

struct ScanSetup {
    // The settings that a setup is made from: setups made from equal ones are the same. With
    // shortcuts off the scan keeps no words and takes every byte by the rules.
    struct Source {
        kova::Mark on;
        kova::Mark off;
        char delim = '-';
        char nath = '*';
        bool capon = true;
        bool trans = true;
        bool dosv = false;
        bool written = true;
        bool traced = false;
        bool parsetraced = false;
        bool shortcuts = true;
        bool watched = true;  // the gaiji of the layout written are looked for
        static Source of(const kova::FilterSettings& settings, bool shortcuts, bool watched);
        friend bool operator==(const Source&, const Source&) = default;
    };
    static ScanSetup of(const Source& source) {
        ScanSetup s;
        make(source, s);
        return s;
    }
    // The same in place: every field is made again.
    static void make(const Source& source, ScanSetup& s);

    kova::Mark on;
    kova::Mark off;
    char delim = '-';
    char nath = '*';
    bool capon = true;
    bool trans = true;
    bool dosv = false;
    bool marksinert = false;   // both marks empty: they toggle nothing and all the text is roman
    bool written = true;       // not silent, or silent without traces
    bool traced = false;       // debug 2: every piece is traced
    bool parsetraced = false;  // debug 5: every call of the parser is traced
    // A word of letters and "@" depends on nothing but its bytes: no mark, prefix or
    // delimiter can stand in it, and nothing traces its pieces. The scan then keeps the words.
    // The delimiter is not a line end's byte either, so that what follows the line's last word
    // is never taken for it.
    bool words = false;
    // Under silent and untraced (both for the whole run), with marks of ASCII without "<": the
    // scan shows nothing but the notice of gaiji, and which bytes form double-byte characters is
    // told by the KS escapes alone, for nothing else that the rules take holds a byte from 0x80
    // up or the "<" that begins an escape. The lines are then only looked through for gaiji.
    bool dropped = false;
    // Then the classes of the bytes as the lines are looked through: a lead byte (of the gaiji
    // rows, while they are looked for), the newline, "<", and plain bytes.
    std::array<std::uint8_t, 256> looked{};
    bool blankplain = false;  // a blank inside a run is a plain piece
    // The gaiji of the layout written, when they are looked for: the lead bytes of their rows
    // are gaijilead inside and outside a run.
    const kova::SlotLookup* gaiji = nullptr;
    std::array<std::uint8_t, 256> inside{};   // ByteClass inside a roman run
    std::array<std::uint8_t, 256> outside{};  // ByteClass outside it
    // A byte that goes on a word from its first byte: a letter or "@", but with capitals on
    // no capital, which begins a piece of the word of its own.
    std::array<bool, 256> inword{};
    // The marks and the prefix as the quick scan of lines takes them, or the newline (which is no
    // rule byte) where it leaves them to the rules: a mark of one byte and the prefix, each
    // unless it may begin a KS escape or be the carriage return of a line end, the prefix also
    // unless it begins the WX-off mark.
    char quickon = '\n';
    char quickoff = '\n';
    char quicknath = '\n';
    // Both marks are of one byte, and outside a run every ASCII byte other than the newline, "<"
    // and the WX-on mark is a plain piece: a roman run's text framed by the marks within a line
    // is then copied as it stands, when it is ASCII.
    bool quickframes = false;
};

}  // namespace oskant
