/*
 * Turns the exceptions that end a run into a message and an exit status, flushing output before
 * errors.
 */
#include "common/filter_run.hpp"

#include <new>
#include <string_view>

#include "common/fatal.hpp"

namespace kova {

namespace {

constexpr std::string_view outofmemorymessage = "out of memory\n";

}  // namespace

int outofmemory(ByteSink& err) {
    err.write(outofmemorymessage.data(), outofmemorymessage.size());
    return 1;
}

int runprotected(OutBuffer& out, OutBuffer& err, const std::function<void()>& body) {
    int status = 0;
    try {
        body();
    } catch (const ProgramExit& e) {
        status = e.status;
        err.put(e.message);
    } catch (const std::bad_alloc&) {
        status = 1;
        err.put(outofmemorymessage);
    }
    // Flushing can itself throw ProgramExit, hence a second try: its status replaces the body's,
    // and its message follows any earlier one.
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
