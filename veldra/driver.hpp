// veldra's driver: one run of the program as an object, holding its settings, streams and lane,
// so that the core runs any number of times in one process.
#pragma once

#include <span>
#include <string_view>

#include "common/line_blocks.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"
#include "veldra/line_scan.hpp"
#include "veldra/scan_setup.hpp"
#include "veldra/text_lane.hpp"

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
    void body(std::span<const std::string_view> args);

    kova::OutBuffer out_;
    kova::OutBuffer err_;
    kova::LineBlockReader reader_;
    TextLane lane_;
};

}  // namespace veldra
