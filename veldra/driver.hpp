// veldra's driver and line scan: one run of the program as an object, holding its
// settings, streams, emitter and romaniser, so that the core runs any number of times in one
// process.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "emitter.hpp"
#include "line_input.hpp"
#include "romaniser.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace veldra {

class Veldra {
  public:
    Veldra(kova::ByteSource& in, kova::ByteSink& out, kova::ByteSink& err);
    Veldra(const Veldra&) = delete;
    Veldra& operator=(const Veldra&) = delete;

    // The whole program; returns the exit status. Output is flushed whatever ends it.
    int run(std::span<const std::string_view> args);

    kova::FilterSettings settings;

  private:
    // One line: cut into pieces for the emitter when translate is set, else written unchanged;
    // no line means the end of input. Every output line ends as the input line did (LF or CR LF).
    // A line to translate comes from reader_: the scan reads the bytes that it keeps readable
    // after every line.
    void trline(std::optional<kova::Line> line, bool translate);
    void body(std::span<const std::string_view> args);
    // Tells on standard error when the settings become ambiguous (unless q is set), once for
    // as long as they stay so.
    void checkambiguity();

    // What the line scan takes from the settings, made at the first line to translate after
    // they may have changed.
    struct LineSetup {
        const kova::SlotLookup* slots;
        AsciiScan scan;
        const RunTable* runs;
        BlankJoin join;
    };
    std::optional<LineSetup> setup_;
    // A line "//outwx" went out, which takes the reader out of roman mode: the WX-on mark is owed
    // at the start of the next line translated, unless a line "//inwx" goes out first.
    bool owedwxon_ = false;
    bool ambiguous_ = false;

    kova::OutBuffer out_;
    kova::OutBuffer err_;
    kova::LineReader reader_;
    Romaniser romaniser_;
    Emitter emitter_;
};

}  // namespace veldra
