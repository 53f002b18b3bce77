#include "round_trip.hpp"

#include "oskant.hpp"
#include "streams.hpp"
#include "veldra.hpp"

namespace testsupport {
namespace {

using Runner = int (*)(std::span<const std::string_view>, kova::ByteSource&, kova::ByteSink&,
                       kova::ByteSink&);

FilterRun runcore(Runner runner, const std::vector<std::string>& args, std::string_view input) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    kova::MemorySource in(input);
    kova::StringSink out;
    kova::StringSink err;
    FilterRun run;
    run.status = runner(views, in, out, err);
    run.out = std::move(out.text);
    run.err = std::move(err.text);
    return run;
}

bool isoptionline(std::string_view line) {
    const std::size_t text = line.find_first_not_of(" \t");
    return text != std::string_view::npos && line.substr(text).starts_with("//");
}

}  // namespace

FilterRun runveldra(const std::vector<std::string>& args, std::string_view input) {
    return runcore(veldra::runveldra, args, input);
}

FilterRun runoskant(const std::vector<std::string>& args, std::string_view input) {
    return runcore(oskant::runoskant, args, input);
}

std::vector<std::string> textlines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        if (!isoptionline(line)) lines.emplace_back(line);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    return lines;
}

std::string shown(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            s += ch;
        } else {
            s.append("\\x").append(1, hex[b >> 4]).append(1, hex[b & 15]);
        }
    }
    return s;
}

}  // namespace testsupport
