// The benchmark's corpora: KOVA text in the PC-98 layout, one kind for each kind of text the
// filters meet, each made the same from its fixed seed on every machine; and, for kovaconv
// -reverse, UTF-8 text that CP932 lacks in part.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace benchload {

enum class Kind {
    random,
    prose,
    oneword,
    shortlines,
    ascii,
    kanji,
    mixed,
    longlines,
    onechar,
    japanesekorean,
    optionlines,
    alternating,
    letters,
    beyondcp932,
};

struct KindInfo {
    Kind kind;
    std::string_view name;
    std::string_view what;
};

std::span<const KindInfo> kinds();
std::optional<Kind> kindnamed(std::string_view name);

// Writes about `bytes` bytes of the kind (it stops at the first line end past that size) in
// blocks to write.
void makecorpus(Kind kind, std::uint64_t bytes, const std::function<void(std::string_view)>& write);
std::string makecorpus(Kind kind, std::uint64_t bytes);

}  // namespace benchload
