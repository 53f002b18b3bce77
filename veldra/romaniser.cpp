#include "romaniser.hpp"

#include <cstring>

#include "bytes.hpp"
#include "fatal.hpp"

namespace veldra {
namespace {

using kova::JamoEntry;

// The length of form when it begins text, else 0 (no form is empty).
std::size_t prefixlength(const char* form, std::string_view text) {
    std::size_t i = 0;
    for (; form[i] != '\0'; ++i) {
        if (i == text.size() || text[i] != form[i]) return 0;
    }
    return i;
}

struct Match {
    const JamoEntry* entry = nullptr;
    std::size_t length = 0;
};

// The first entry of the first table, tried in turn, whose form is a prefix of text.
Match search(std::initializer_list<const JamoEntry*> tables, std::string_view text) {
    for (const JamoEntry* table : tables) {
        for (const JamoEntry* e = table; e->form != nullptr; ++e) {
            if (const std::size_t n = prefixlength(e->form, text)) return {e, n};
        }
    }
    return {};
}

bool ispatchim(const JamoEntry* e) {
    return e != nullptr && (e->jamoClass & kova::classmask) == 3;
}

bool formis(const JamoEntry* e, const char* form) {
    return std::strcmp(e->form, form) == 0;
}

}  // namespace

Romaniser::Romaniser(const kova::FilterSettings& settings) : settings_(settings) {
    run_.reserve(std::size_t{16} * 1024);
    letterform_.reserve(16);
}

Romaniser::Split Romaniser::split(std::string_view roman) const {
    using namespace kova;
    const bool seox = settings_.seox;
    Split s;
    std::string_view rest = roman;
    const Match initial =
        seox ? search({OldInitialTable, InitialTable}, rest) : search({InitialTable}, rest);
    s.initial = initial.entry;
    rest.remove_prefix(initial.length);
    const Match vowel =
        seox ? search({OldVowelTable, VowelTable}, rest) : search({VowelTable}, rest);
    if (vowel.entry == nullptr) {
        const std::string shown{rest};
        fatal(1, "wxgen(): missing table entry, vowel:\"%s\"\n", shown.c_str());
    }
    s.vowel = vowel.entry;
    rest.remove_prefix(vowel.length);
    if (rest.empty()) return s;
    const Match patchim = seox ? search({OldFinalTable, LongFinalTable, FinalTable}, rest)
                               : search({LongFinalTable, FinalTable}, rest);
    if (patchim.entry == nullptr) {
        const std::string shown{rest};
        fatal(1, "wxgen(): missing table entry, patchim:\"%s\"\n", shown.c_str());
    }
    if (patchim.length < rest.size()) fatal(1, "wxgen(): patchim length does not match\n");
    s.patchim = patchim.entry;
    return s;
}

Romaniser::Split Romaniser::cachedsplit(std::string_view roman) {
    if (roman.empty() || roman.size() > sizeof(std::uint64_t)) return split(roman);
    std::uint64_t key = 0;
    std::memcpy(&key, roman.data(), roman.size());
    if (settings_.seox) key |= std::uint64_t{1} << 63;
    const std::size_t mask = splitcache_.size() - 1;
    for (std::size_t at = (key * 0x9E3779B97F4A7C15ULL) >> (64 - cachebits);;
         at = (at + 1) & mask) {
        CachedSplit& e = splitcache_[at];
        if (e.key == key) return e.split;
        if (e.key == 0) {
            e.split = split(roman);  // a form that does not split is fatal and never stored
            e.key = key;
            return e.split;
        }
    }
}

void Romaniser::addpiece(std::string_view roman, kova::PieceType type) {
    const bool isletter = type == kova::letter;
    Split s;
    if (isletter) {
        letterform_.assign(roman);
        letterentry_ = JamoEntry{letterform_.c_str(), nullptr, nullptr, nullptr, nullptr, 0, 4};
    } else {
        s = cachedsplit(roman);
    }
    if (!written_) run_.clear();  // the text of the last run end is no longer needed
    if (previous_ != nullptr) {
        if (ispatchim(previous_)) {
            const bool variant = !settings_.norm && !isletter && s.initial == nullptr &&
                                 previous_->variant != nullptr;
            run_.append(variant ? previous_->variant : previous_->form);
        }
        if (!settings_.capon) run_.push_back(settings_.delim);
    }
    const std::size_t start = run_.size();
    if (isletter) {
        run_.push_back(settings_.nath);
        run_.append(roman);
        previous_ = &letterentry_;
    } else {
        if (s.initial != nullptr) {
            const JamoEntry* context = previous_ != nullptr ? previous_ : carried_;
            const JamoEntry* in = s.initial;
            if (context == nullptr || settings_.norm || context->voicesNext == 0) {
                run_.append(in->form);
            } else if (formis(in, "r")) {
                const bool liquid =
                    ispatchim(context) && (formis(context, "l") || formis(context, "n"));
                run_.append(liquid ? in->variant : in->form);
            } else {
                run_.append(in->variant != nullptr ? in->variant : in->form);
            }
        }
        run_.append(s.vowel->form);
        previous_ = s.patchim != nullptr ? s.patchim : s.vowel;
    }
    if (settings_.capon && start < run_.size()) run_[start] = kova::toupperascii(run_[start]);
    written_ = true;
}

bool Romaniser::contextbreak(std::string_view text) const {
    if (text.find_first_of(".,") != std::string_view::npos) return true;
    if (text.find(kova::fwperiod()) != std::string_view::npos) return true;
    if (text.find(kova::fwcomma()) != std::string_view::npos) return true;
    if (settings_.vvoice) return false;
    return text.find_first_of(" \t") != std::string_view::npos ||
           text.find(kova::fwspace()) != std::string_view::npos;
}

std::string_view Romaniser::endrun(std::optional<std::string_view> text) {
    if (written_) {
        written_ = false;
        if (ispatchim(previous_)) run_.append(previous_->form);
        carried_ = previous_;
    } else {
        run_.clear();
    }
    previous_ = nullptr;
    if (text && contextbreak(*text)) carried_ = nullptr;
    return run_;
}

std::string_view Romaniser::wxgen(std::optional<std::string_view> text, bool endrun,
                                  kova::PieceType type) {
    if (endrun) return this->endrun(text);
    addpiece(text.value_or(std::string_view{}), type);
    return {};
}

std::optional<std::string_view> Romaniser::lastletter() const {
    if (written_ && previous_ == &letterentry_) return std::string_view{letterform_};
    return std::nullopt;
}

}  // namespace veldra
