#include "filter_run.hpp"

#include "fatal.hpp"

namespace kova {

int runprotected(OutBuffer& out, OutBuffer& err, const std::function<void()>& body) {
    int status = 0;
    try {
        body();
    } catch (const ProgramExit& e) {
        status = e.status;
        err.put(e.message);
    }
    try {
        out.flush();
    } catch (const ProgramExit& e) {
        status = e.status;
        err.put(e.message);
    }
    err.flush();
    return status;
}

}  // namespace kova
