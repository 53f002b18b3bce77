#include <string_view>
#include <vector>

#include "kovaconv/kovaconv.hpp"
#include "kovaconv/system_files.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    kovaconv::SystemFiles files;
    kova::FdSink out(1, "standard output", true);
    kova::FdSink err(2, "standard error", false);
    return kovaconv::runkovaconv(args, files, out, err);
}
