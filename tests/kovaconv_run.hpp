// Shared helpers of the kovaconv tests: in-process runs on memory streams and files in memory,
// and small text helpers.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kovaconv/files.hpp"
#include "kovaconv/kovaconv.hpp"
#include "tests/support/piece_source.hpp"
#include "tests/support/utf8_text.hpp"

namespace kovaconvtest {

struct Result {
    std::string out;
    std::string err;
    int status;
};

using testsupport::PieceSource;

// Files in memory: inputs by name ("-" is standard input), outputs kept by name once their run
// commits them. A name stands for one file: an output replaces the input of its name.
class MemoryFiles final : public kovaconv::Files {
  public:
    std::map<std::string, std::string> inputs;
    std::map<std::string, std::string> outputs;
    std::map<std::string, std::size_t> failat;  // inputs whose reads fail there
    std::set<std::string> readonly;             // names that cannot be written
    std::set<std::string> uncommittable;        // names whose commit fails
    std::size_t piece = std::string_view::npos;

    std::unique_ptr<kova::ByteSource> openinput(const std::string& name,
                                                std::string& reason) override {
        const auto it = inputs.find(name);
        if (it == inputs.end()) {
            reason = "No such file or directory";
            return nullptr;
        }
        const auto fail = failat.find(name);
        return std::make_unique<Source>(
            it->second, piece, fail == failat.end() ? std::string_view::npos : fail->second,
            identity(name));
    }
    std::unique_ptr<kovaconv::OutputFile> openoutput(const std::string& name,
                                                     std::string& reason) override {
        if (readonly.count(name) != 0) {
            reason = "Permission denied";
            return nullptr;
        }
        std::optional<kova::FileIdentity> old;
        if (inputs.count(name) != 0) old = identity(name);
        return std::make_unique<Output>(*this, name, old);
    }

  private:
    static kova::FileIdentity identity(const std::string& name) {
        return {1, std::hash<std::string>{}(name)};
    }
    struct Source final : kova::ByteSource {
        Source(std::string_view text, std::size_t piece, std::size_t failat, kova::FileIdentity id)
            : source(text, piece, failat), id(id) {}
        std::size_t read(char* buf, std::size_t n) override { return source.read(buf, n); }
        [[nodiscard]] std::optional<kova::FileIdentity> identity() const override { return id; }
        PieceSource source;
        kova::FileIdentity id;
    };
    struct Output final : kovaconv::OutputFile {
        Output(MemoryFiles& files, std::string name, std::optional<kova::FileIdentity> old)
            : files(files), name(std::move(name)), old(old) {}
        void write(const char* buf, std::size_t n) override { text.append(buf, n); }
        bool commit(std::string& reason) override {
            if (files.uncommittable.count(name) != 0) {
                reason = "Input/output error";
                return false;
            }
            files.outputs[name] = text;
            return true;
        }
        [[nodiscard]] std::optional<kova::FileIdentity> replaced() const override { return old; }
        MemoryFiles& files;
        std::string name;
        std::optional<kova::FileIdentity> old;
        std::string text;
    };
};

inline Result run(const std::vector<std::string_view>& args, kovaconv::Files& files) {
    kova::StringSink out;
    kova::StringSink err;
    const int status = kovaconv::runkovaconv(args, files, out, err);
    return {out.text, err.text, status};
}

// A run on input as standard input, handed out piece bytes a read.
inline Result run(const std::vector<std::string_view>& args, std::string_view input,
                  std::size_t piece = std::string_view::npos) {
    PieceSource in(input, piece);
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
    std::string shown = "line " + std::to_string(i + 1) + ": \"" +
                        (i < la.size() ? la[i] : "<end>") + "\" vs \"" +
                        (i < lb.size() ? lb[i] : "<end>") + "\"";
    if (shown.size() > 400) shown.resize(400);
    return shown;
}

}  // namespace kovaconvtest
