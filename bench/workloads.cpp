/*
 * Builds benchmark input as strings: most functions repeat one short unit, while linesoflength
 * draws corpus prose and hands it to cutlines, which joins its text lines and cuts them afresh.
 */
#include "bench/workloads.hpp"

#include "bench/corpus.hpp"
#include "bench/gaiji_text.hpp"
#include "common/bytes.hpp"

namespace benchload {

std::string gaijiline(int n) {
    const std::string ka = togaiji("가");
    std::string s;
    for (int i = 0; i < n; ++i)
        s += ka;
    return s + '\n';
}

std::string branchingword(std::size_t bytes) {
    std::string s;
    while (s.size() + 4 < bytes)
        s += "kakk";
    s.resize(bytes - 1);
    return s + "x\n";
}

std::string syllableline(int n, bool capitals) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += capitals ? "Ka" : "ka";
    return s + '\n';
}

std::string cutlines(std::string_view text, std::size_t linelength, std::size_t total) {
    std::string s;
    std::string line;
    for (std::size_t at = 0; s.size() < total && at < text.size();) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view piece = text.substr(at, nl - at);
        // Moved on before the skip below, so a left-out line still advances the loop; without a
        // final newline it passes the end and stops it.
        at = nl + 1;
        if (piece.empty() || piece.find_first_not_of(" \t") == std::string_view::npos ||
            piece.substr(piece.find_first_not_of(" \t")).starts_with("//")) {
            continue;
        }
        for (std::size_t i = 0; i < piece.size(); ++i) {
            line += piece[i];
            // A double-byte character goes whole.
            if (kova::islead(static_cast<unsigned char>(piece[i])) && i + 1 < piece.size()) {
                line += piece[++i];
            }
            // Tested only after a whole character: at linelength 10, a line of 9 bytes takes a
            // double-byte character and ends at 11.
            if (line.size() >= linelength) {
                s.append(line).append("\n");
                line.clear();
            }
        }
        line += ' ';
    }
    // What is still in line, not yet cut, is dropped.
    return s;
}

std::string linesoflength(std::size_t linelength, std::size_t total) {
    // Asks for more than total because cutlines leaves lines out: 8000 asks for 13096.
    return cutlines(makecorpus(Kind::prose, total + total / 8 + 4096), linelength, total);
}

}  // namespace benchload
