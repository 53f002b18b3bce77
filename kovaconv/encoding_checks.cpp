#include "kovaconv/encoding_checks.hpp"

#include <algorithm>
#include <cstring>

#include "common/utf8.hpp"

namespace kovaconv {

void Utf8Check::character(const unsigned char* p, std::size_t n) {
    const kova::Utf8Char u = kova::decodeutf8(p, n);
    if (u.fault != kova::Utf8Fault::none) {
        possible_ = false;
        return;
    }
    if (seen_ == 0 && u.c == 0xFEFF) bom_ = true;
    if (u.c >= 0x800) ++wide_;
    seen_ += n;
}

void Utf8Check::feed(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    // The end of a character cut by the piece before comes first, a byte at a time.
    while (heldsize_ > 0 && p < end && !settled()) {
        held_[heldsize_++] = *p++;
        const kova::Utf8Char u = kova::decodeutf8(held_, heldsize_);
        if (u.fault == kova::Utf8Fault::cutshort && u.size == heldsize_ && heldsize_ < 4) continue;
        character(held_, heldsize_);
        heldsize_ = 0;
    }
    while (p < end && !settled()) {
        if (*p < 0x80) {
            ++p;
            ++seen_;
            continue;
        }
        const auto avail = static_cast<std::size_t>(end - p);
        const kova::Utf8Char u = kova::decodeutf8(p, avail);
        if (u.fault == kova::Utf8Fault::cutshort && u.size == avail) {
            heldsize_ = std::min(avail, sizeof held_ - 1);
            std::memcpy(held_, p, heldsize_);
            return;
        }
        character(p, u.size);
        p += u.size;
    }
}

void EucKrCheck::pair(unsigned lead, unsigned trail) {
    if (lead >= 0xA1 && trail >= 0xA1 && trail <= 0xFE) {
        // KS X 1001: symbols in rows A1 to AC, Hangul in B0 to C8, Hanja in CA to FD; the
        // rows between hold no character.
        if (lead >= 0xB0 && lead <= 0xC8) {
            ++hangul_;
            if (trail >= 0xE0 && trail <= 0xFC) ++straddling_;
        } else if (!(lead <= 0xAC || (lead >= 0xCA && lead <= 0xFD))) {
            possible_ = false;
        }
        return;
    }
    // The extended code page's Hangul: leads 81 to C6, trails A-Z, a-z and 81 to FE.
    const bool extended = lead <= 0xC6 && ((trail >= 0x41 && trail <= 0x5A) ||
                                           (trail >= 0x61 && trail <= 0x7A) || trail >= 0x81);
    if (!extended || trail == 0xFF) possible_ = false;
}

void EucKrCheck::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        if (settled()) return;
        const auto b = static_cast<unsigned char>(byte);
        if (lead_ >= 0) {
            pair(static_cast<unsigned>(lead_), b);
            lead_ = -1;
        } else if (b >= 0x81 && b <= 0xFE) {
            lead_ = b;
        } else if (b >= 0x80) {
            possible_ = false;
        }
    }
}

}  // namespace kovaconv
