// Shared helpers of the kovaconv tests: an in-process run on memory streams, and UTF-8 of one
// code point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kovaconv.hpp"
#include "piece_source.hpp"
#include "utf8_text.hpp"

namespace kovaconvtest {

struct Result {
    std::string out;
    std::string err;
    int status;
};

// A run on input as standard input, handed out piece bytes a read.
inline Result run(const std::vector<std::string_view>& args, std::string_view input,
                  std::size_t piece = std::string_view::npos) {
    testsupport::PieceSource in(input, piece);
    kova::StringSink out;
    kova::StringSink err;
    const int status = kovaconv::runkovaconv(args, in, out, err);
    return {out.text, err.text, status};
}

using testsupport::utf8;

inline std::string code2(unsigned code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// Splits at "\n"; a text that ends in "\n" gives no empty last piece.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        v.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return v;
}

// Empty when a equals b, else the first line where they part, for a message that stays short
// on large texts.
inline std::string firstdifference(const std::string& a, const std::string& b) {
    if (a == b) return {};
    const std::vector<std::string> la = lines(a);
    const std::vector<std::string> lb = lines(b);
    std::size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i])
        ++i;
    return "line " + std::to_string(i + 1) + ": \"" + (i < la.size() ? la[i] : "<end>") +
           "\" vs \"" + (i < lb.size() ? lb[i] : "<end>") + "\"";
}

}  // namespace kovaconvtest
