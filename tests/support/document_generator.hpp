// Random KOVA documents for round-trip tests and fuzzers: runs of gaiji in canonical codes of
// one layout, mixed with ASCII text, kanji, half-width katakana and blank lines.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

struct DocumentShape {
    bool dosv = false;       // codes of the DOS/V layout instead of the PC-98 one
    int lines = 200;         // lines in the document
    int maxpieces = 12;      // pieces on one line, at most
    bool crlf = false;       // some lines end in CR LF
    bool everygaiji = true;  // every letter and syllable gaiji appears at least once
};

// The canonical code of every letter and syllable gaiji in the layout.
std::vector<std::uint16_t> allgaiji(bool dosv);

std::string makedocument(std::mt19937& rng, const DocumentShape& shape);

// Removes the first line of text if it equals head (a line that a filter wrote at the head).
std::string dropheadline(const std::string& text, const std::string& head);

}  // namespace testsupport
