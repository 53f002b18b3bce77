// kovaconv's conversion written plainly from its rules, one character at a time over a whole
// input held in memory, to hold the program's fast paths against. It shares no code with the
// program: the gaiji come from the slot table by the JIS rows of the two layouts, CP932 from
// the pairs of the checked-in table by search, UTF-8 from the table of well-formed sequences.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

struct ReferenceRun {
    std::string out;
    std::string err;
    int status = 0;
};

// One file named name, converted as "kovaconv [-reverse] [-replace] -pc98|-dosv" would.
ReferenceRun referencekovaconv(std::string_view input, bool reverse, bool dosv, bool replace,
                               std::string_view name = "-");

// The character that the gaiji code (lead byte high) draws in the layout, or 0 for none.
char32_t referencegaiji(unsigned code, bool dosv);

}  // namespace testsupport
