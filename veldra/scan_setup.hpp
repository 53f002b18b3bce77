// All that veldra's line scan takes from the settings, made from them after the command line and
// after an option line that changes them: the marks and characters, the style of the run pieces,
// the layout, and the classes of the bytes of the text between runs, each class made from its
// rule over all 256 bytes.
#pragma once

#include <array>
#include <cstdint>

#include "common/bytes16.hpp"
#include "common/kova.hpp"
#include "common/settings.hpp"
#include "veldra/run_pieces.hpp"

namespace veldra {

// What a byte of ASCII text tells of the text it stands in.
enum AsciiClass : std::uint8_t {
    framebyte = 1,  // a letter, the delimiter or the at sign: the text is framed
    breakbyte = 2,  // a context break for the voicing of the next run
    askbyte = 4,    // the prefix or the first byte of the WX-off mark: needsframe decides
    carebyte = 8,   // the first byte of the WX-on mark, or "<": writeframed writes the frame
    stopbyte = 16,  // the newline or a byte from 0x80 up: the ASCII text ends before it
};

struct ScanSetup {
    // The settings that a setup is made from: setups made from equal ones are the same.
    struct Source {
        kova::Mark on;
        kova::Mark off;
        char delim = '-';
        char nath = '*';
        bool capon = false;
        bool vvoice = false;
        bool seox = false;
        bool trans = true;
        bool dosv = false;
        bool norm = false;
        static Source of(const kova::FilterSettings& settings);
        friend bool operator==(const Source&, const Source&) = default;
    };
    static ScanSetup of(const Source& source) {
        ScanSetup s;
        make(source, s);
        return s;
    }
    // The same in place: every field is made again but words, which the caller gives.
    static void make(const Source& source, ScanSetup& s);

    kova::Mark on;
    kova::Mark off;
    char delim = '-';
    char nath = '*';
    char nathwritten = '*';  // the prefix as a letter piece begins: a capital under capon
    bool capon = false;
    bool vvoice = false;
    bool seox = false;
    bool trans = true;
    bool dosv = false;
    const PieceLookup* lookup = nullptr;  // the piece of every code of the layout
    // The words of the pieces in the style, as prefixletters makes them for the prefix written.
    const PieceWords* words = nullptr;
    std::array<std::uint8_t, 256> ascii{};  // AsciiClass bits of every byte
    // The bytes of class carebyte, for a scan that looks for them alone: "<" and the WX-on mark's
    // first byte, or "<" twice.
    std::array<unsigned char, 2> carebytes{};
    // For a scan that compares sixteen bytes at once, each byte below sixteen times over: the
    // delimiter, and the bytes of class askbyte or carebyte (the prefix, the first bytes of the
    // WX-off and WX-on marks, and "<"). A mark that is empty stands as the newline, which no
    // ASCII text holds.
    kova::Bytes16 delim16{};
    std::array<kova::Bytes16, 4> askorcare16{};
    bool blanksbreak = true;        // the blanks are voicing breaks (not under vvoice)
    kova::Bytes16 blankbreaks16{};  // all ones where the blanks break the voicing, else zero
    // Whether a double-byte piece breaks the voicing, by its second byte: after the lead byte
    // 0x81, and after any other.
    std::array<bool, 256> breaksafter81{};
    std::array<bool, 256> breaksafterlead{};
};

}  // namespace veldra
