// The inputs of the benchmarks: a large corpus of KOVA text in the PC-98 layout as a Korean
// document on a Japanese PC holds it, and the lines that cost the filters most.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace benchload {

// Writes about `bytes` bytes of corpus (it stops at the first line end past that size) in
// blocks to write. The same seed gives the same corpus.
void makecorpus(std::uint64_t bytes, std::uint32_t seed,
                const std::function<void(std::string_view)>& write);
std::string makecorpus(std::uint64_t bytes, std::uint32_t seed);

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

// Corpus text cut into lines of about `linelength` bytes, `total` bytes in all.
std::string linesoflength(std::size_t linelength, std::size_t total);

}  // namespace benchload
