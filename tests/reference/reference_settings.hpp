// The settings of a run as both plain references keep them: every option's value, whether it
// was set, and the state that the option lines change.
#pragma once

#include <array>
#include <string>

namespace reference {

struct Settings {
    long long lineno = 0;
    bool trans = true;
    bool inwx = true;
    int optmode = 1;  // 0 optrm, 1 optdft, 2 optthru
    char delim = '-';
    char nath = '*';
    bool capon = false;
    std::string wxon = "]";
    std::string wxoff = "[";
    bool seox = false;
    bool delimset = false;
    bool nathset = false;
    bool capset = false;
    bool wxonset = false;
    bool wxoffset = false;
    bool seoxset = false;
    bool norm = false;
    bool vvoice = false;
    bool dosv = false;
    bool kw = false;
    bool jh = false;
    bool an = false;
    bool kh = false;
    bool vtrig = false;
    std::string kson;
    std::string ksoff;
    bool ksonset = false;
    bool ksoffset = false;
    bool jnew = false;
    bool dump = false;
    bool quiet = false;
    bool verbose = true;
    std::array<bool, 6> debug{};  // debug[1] to debug[5]
};

}  // namespace reference
