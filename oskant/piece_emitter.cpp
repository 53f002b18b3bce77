#include "piece_emitter.hpp"

#include "bytes.hpp"
#include "gaiji_tables.hpp"

namespace oskant {

void PieceEmitter::emitpiece(std::string_view text, bool isroman, bool hasvowel, bool translate) {
    if (!translate && settings_.verbose) {
        put(text);  // written through untraced
        return;
    }
    if (!isroman) {
        // Under silent the written-through pieces land here too, so debug 2 still shows them.
        if (settings_.debug(2)) err_.put(text);
        if (settings_.verbose) writepiece(false, text, -1, false);
        return;
    }
    const int ks = ksindex(text);
    if (settings_.debug(2)) {
        err_.put(ks < 0 ? "<#" : hasvowel ? "<" : "<*");
        err_.put(text);
        err_.put('>');
    }
    if (settings_.verbose) writepiece(true, text, hasvowel ? ks : -1, hasvowel);
}

void PieceEmitter::endinput() {
    if (!settings_.verbose) return;
    flushblock();
    out_.flush();
}

void PieceEmitter::writepiece(bool isroman, std::string_view text, int ksindex, bool hasvowel) {
    if (!isroman) {
        put(text);
        return;
    }
    if (ksindex != -1) {
        const kova::GaijiCode code = KsCodeTable()[static_cast<std::size_t>(ksindex)];
        if (code != 0) {
            writegaiji(code);
        } else {
            writeescape(text, false);
        }
        return;
    }
    if (hasvowel) {
        const kova::GaijiCode code = findextra(text);
        if (code != 0) {
            writegaiji(code);
        } else {
            writeescape(text, false);
        }
        return;
    }
    const kova::GaijiCode code = findletter(text);
    if (code != 0) {
        writegaiji(code);
    } else {
        writeescape(text, true);
    }
}

void PieceEmitter::writegaiji(kova::GaijiCode code) {
    put(kova::codestr(settings_.dosv ? code : kova::topc98(code)).view());
}

// "<spelling>" for a syllable, "<" prefix text ">" for a letter or an unparsed run.
void PieceEmitter::writeescape(std::string_view text, bool withprefix) {
    put("<");
    if (withprefix) put(std::string_view{&settings_.nath, 1});
    put(text);
    put(">");
}

}  // namespace oskant
