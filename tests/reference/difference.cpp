/*
 * Compares two runs of a program and describes the first mismatch as text, or returns nothing when
 * they agree. The exit status is compared first, then standard output, then standard error, and
 * whatever comes after the first mismatch goes unreported.
 */
#include "difference.hpp"

namespace reference {
namespace {

// The stream's name, where the two texts first differ, and 40 bytes of each from a little before.
std::optional<std::string> streamdifference(const char* name, std::string_view program,
                                            std::string_view reference) {
    if (program == reference) return std::nullopt;
    std::size_t at = 0;
    while (at < program.size() && at < reference.size() && program[at] == reference[at])
        ++at;
    // Stays within both texts, as it is never past the first difference: one at byte 50 shows
    // bytes 30 to 69, one at byte 12 starts from 0.
    const std::size_t from = at > 20 ? at - 20 : 0;
    return std::string{name} + " differs at byte " + std::to_string(at) + " (of " +
           std::to_string(program.size()) + " and " + std::to_string(reference.size()) +
           "), from byte " + std::to_string(from) +
           ":\n  program:   " + shown(program.substr(from, 40)) +
           "\n  reference: " + shown(reference.substr(from, 40));
}

}  // namespace

std::string shown(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a literal \x0A in the text can't be taken for a newline
        // byte.
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            s += ch;
        } else {
            s.append("\\x").append(1, hex[b >> 4]).append(1, hex[b & 15]);
        }
    }
    return s;
}

std::optional<std::string> difference(const Run& program, const Run& reference) {
    if (program.status != reference.status) {
        return "exit status " + std::to_string(program.status) + " against the reference's " +
               std::to_string(reference.status);
    }
    if (auto d = streamdifference("standard output", program.out, reference.out)) return d;
    return streamdifference("standard error", program.err, reference.err);
}

}  // namespace reference
