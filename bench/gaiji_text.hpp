// Hangul written as KOVA gaiji in the PC-98 layout, as the slot table places them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace benchload {

// Appends a double-byte code, lead byte first.
void putcode(std::string& s, std::uint16_t code);

// The PC-98 codes of every syllable gaiji and of every letter gaiji, in slot order.
std::span<const std::uint16_t> syllablegaiji();
std::span<const std::uint16_t> lettergaiji();

// Hangul text (UTF-8 syllables and letters) as gaiji. A character without a gaiji stops the
// program with a message that names the word: the word lists must hold only what the set draws.
std::string togaiji(std::string_view hangul);

// The final consonant of the last syllable of Hangul text, by its number in the syllable
// block (0 none, 8 the liquid), or 0 when the text does not end in a syllable.
int finalconsonant(std::string_view hangul);

}  // namespace benchload
