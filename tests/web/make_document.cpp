// Writes a generated KOVA document of about SIZE bytes to standard output, for the page's tests:
//   make_document SEED SIZE [dosv] [crlf]
// Every letter and syllable gaiji of the layout appears at least once; the document ends at the
// last line end within SIZE bytes, or after its first part where that is longer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "tests/support/document_generator.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: make_document SEED SIZE [dosv] [crlf]\n", stderr);
        return 2;
    }
    std::mt19937 rng(static_cast<std::mt19937::result_type>(std::strtoul(argv[1], nullptr, 10)));
    const std::size_t size = std::strtoull(argv[2], nullptr, 10);
    testsupport::DocumentShape shape;
    for (int i = 3; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "dosv") shape.dosv = true;
        if (word == "crlf") shape.crlf = true;
    }
    std::string doc = testsupport::makedocument(rng, shape);
    const std::size_t first = doc.size();
    shape.everygaiji = false;
    shape.lines = 2000;
    while (doc.size() < size)
        doc += testsupport::makedocument(rng, shape);
    if (doc.size() > size) doc.resize(doc.rfind('\n', std::max(size, first) - 1) + 1);
    return std::fwrite(doc.data(), 1, doc.size(), stdout) == doc.size() ? 0 : 1;
}
