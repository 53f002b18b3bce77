// The lines that cost the filters most, and corpus text cut into lines of a chosen length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace benchload {

// One line of n copies of the gaiji of the syllable "ka" (PC-98 layout), with its newline.
std::string gaijiline(int n);

// The word that makes oskant's look-ahead branch at every syllable: "kakk" repeated up to
// `bytes` - 1 bytes, ending in "x", which no syllable takes, and a newline.
std::string branchingword(std::size_t bytes);

// n syllables "ka" without a break, and a newline; capitals makes each "Ka" (veldra's form
// under capon).
std::string syllableline(int n, bool capitals);

// The text lines of text (blank and option lines left out) joined and cut again into lines of
// about `linelength` bytes, never inside a double-byte character, up to `total` bytes.
std::string cutlines(std::string_view text, std::size_t linelength, std::size_t total);

// Korean prose cut into lines of about `linelength` bytes, `total` bytes in all.
std::string linesoflength(std::size_t linelength, std::size_t total);

}  // namespace benchload
