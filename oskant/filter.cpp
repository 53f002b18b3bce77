#include "oskant/filter.hpp"

#include "common/filter_frame.hpp"
#include "oskant/oskant.hpp"

namespace oskant {

void Filter::settingschanged() {
    // The words kept depend on seox too, which the setup does not.
    scan_.settingschanged();
    // Once the notice is written, or under quiet, no gaiji is looked for.
    const bool watched = !settings_.quiet && !scan_.noticed();
    const ScanSetup::Source source = ScanSetup::Source::of(settings_, shortcuts_, watched);
    if (setup_ != nullptr && source == source_) return;
    source_ = source;
    setup_ = &setups_.get(source, ScanSetup::make);
}

void Filter::finish(kova::OutBuffer& err) const {
    if (settings_.debug(1)) err.format("total #%05lld lines\n", settings_.lineno);
}

int runoskant(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err) {
    return runoskant(args, in, out, err, true);
}

int runoskant(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
              kova::ByteSink& err, bool shortcuts) {
    return kova::runfilter<Filter>(args, in, out, err, shortcuts);
}

}  // namespace oskant
