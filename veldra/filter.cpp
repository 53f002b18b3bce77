/*
 * Rebuilds what the line scan takes from the settings and passes untranslated lines through.
 * Setups, piece words and ambiguity verdicts come from caches. settingschanged must run before the
 * first line, since writeline dereferences the setup_ it points at a cached setup.
 */
#include "veldra/filter.hpp"

#include <optional>

#include "common/filter_frame.hpp"
#include "common/options.hpp"
#include "veldra/ambiguity.hpp"
#include "veldra/veldra.hpp"

namespace veldra {

void Filter::settingschanged() {
    // Set ahead of the early return, so that a change of quiet alone still reaches the scan.
    scan_.setquiet(settings_.quiet);
    const ScanSetup::Source source = ScanSetup::Source::of(settings_);
    // The notice reads nothing that the setup is not made from.
    if (setup_ != nullptr && source == source_) return;
    source_ = source;
    setup_ = &setups_.get(source, [this](const ScanSetup::Source& from, ScanSetup& s) {
        ScanSetup::make(from, s);
        s.words = &runwords(from.norm, from.capon, s.nathwritten);
    });
    const NoticeSource notice{source.on, source.off, source.delim, source.nath, source.seox};
    const std::optional<std::string_view> reason =
        ambiguities_.get(notice, [this](const NoticeSource&, std::optional<std::string_view>& r) {
            r = ambiguity(settings_);
        });
    if (reason && !ambiguous_ && !settings_.quiet) {
        err_.put("ambiguous settings: ");
        err_.put(*reason);
        err_.put("\n");
        err_.flush();
    }
    // Recorded even when quiet held the notice back: a further notice needs unambiguous settings
    // in between.
    ambiguous_ = reason.has_value();
}

const PieceWords& Filter::runwords(bool norm, bool capon, char prefix) {
    // The cast keeps a prefix from 0x80 up from giving a negative offset; style 1 with '*' (42) is
    // entry 298.
    std::unique_ptr<PieceWords>& words =
        runwords_[styleof(norm, capon) * 256 + static_cast<unsigned char>(prefix)];
    if (words == nullptr) {
        words = std::make_unique<PieceWords>();
        prefixletters(piecewords(norm, capon), prefix, *words);
    }
    return *words;
}

void Filter::writeline(std::string_view text, std::string_view ending, kova::OutBuffer& out) {
    scan_.untranslated(text, *setup_);
    out.put(text);
    out.put(ending);
}

void Filter::passon(const kova::Line& line, std::string_view keyword, kova::OutBuffer& out) {
    // The WX-on mark goes out before the next translated text line, not with this one; inwx
    // cancels it.
    if (keyword == "outwx") scan_.owewxon(true);
    if (keyword == "inwx") scan_.owewxon(false);
    writeline(line.text, line.ending(), out);
}

int runveldra(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err) {
    return kova::runfilter<Filter>(args, in, out, err);
}

}  // namespace veldra
