#include <csignal>
#include <string_view>
#include <vector>

#include "kovaconv/kovaconv.hpp"
#include "kovaconv/system_files.hpp"

int main(int argc, char** argv) {
    // A file grown past the limit that `ulimit -f` sets is a write error with its message, not
    // a signal that ends the run with no word and leaves a new file half written.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    kovaconv::SystemFiles files;
    kova::FdSink out(1, "standard output", true);
    kova::FdSink err(2, "standard error", false);
    return kovaconv::runkovaconv(args, files, out, err);
}
