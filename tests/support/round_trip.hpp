// veldra and oskant run one after the other in this process, as `veldra OPTS | oskant` runs
// them, on documents made to trip them up, and what the round trip gives back.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct FilterRun {
    int status = -1;
    std::string out;
    std::string err;
};

FilterRun runveldra(const std::vector<std::string>& args, std::string_view input);
FilterRun runoskant(const std::vector<std::string>& args, std::string_view input);

// The lines of a text that are no option lines, without their newlines (a carriage return
// before a newline stays on its line).
std::vector<std::string> textlines(std::string_view text);

// Bytes shown for a message: printable ASCII as it is, everything else as \xNN.
std::string shown(std::string_view bytes);

// Where the choices that make a round trip come from: a random generator, or the bytes of a
// fuzz input (0 once they run out), so that the fuzzer's mutations move the pieces.
class Choices {
  public:
    explicit Choices(std::mt19937& rng) : rng_(&rng) {}
    explicit Choices(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // A number from 0 to n - 1.
    unsigned pick(unsigned n);
    [[nodiscard]] bool done() const { return rng_ == nullptr && at_ >= bytes_.size(); }

  private:
    std::mt19937* rng_ = nullptr;
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Settings for veldra drawn from every value its parameters take (any printable delimiter or
// prefix, marks of 0 to 19 bytes of any kind, the flags, the layout, the option-line mode), a
// document made of what those settings must keep apart (pieces of the marks, the delimiter and
// the prefix, letters, KS escapes, bytes 0xFD-0xFF, lead bytes before bytes that are no trail
// bytes, CR LF) with option lines of every keyword but optrm, and the text lines that oskant
// must give back: those of the document, with the gaiji in the layout that oskant writes.
struct RoundTripCase {
    std::vector<std::string> veldraargs;
    std::vector<std::string> oskantargs;
    std::string document;
    std::vector<std::string> expected;
};

RoundTripCase makeroundtrip(Choices& choices, int lines);

// Whether veldra's settings are ambiguous at some point of the document: then it may not come
// back, and veldra says so.
bool drawsnotice(const RoundTripCase& c);

// Runs the round trip; the fault found, or nothing when every text line came back (or the
// settings draw the notice).
std::optional<std::string> checkroundtrip(const RoundTripCase& c);

}  // namespace testsupport
