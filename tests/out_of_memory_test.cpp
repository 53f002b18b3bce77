// A failed allocation anywhere in a run ends it with "out of memory" and status 1, never with an
// abort. This test program replaces the global allocation functions so that the allocation
// chosen fails: every allocation of a run is made to fail in turn.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "common/streams.hpp"
#include "oskant/oskant.hpp"
#include "tests/support/gaiji_notation.hpp"
#include "veldra/veldra.hpp"

namespace {

// The number of allocations to let through before one fails; negative for none to fail.
std::atomic<long> allowed{-1};
std::atomic<bool> failed{false};

void* allocate(std::size_t size, std::size_t alignment) {
    if (allowed.load() == 0) {
        allowed = -1;
        failed = true;
        throw std::bad_alloc();
    }
    if (allowed.load() > 0) --allowed;
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size ? size : 1)
                  : std::aligned_alloc(alignment, rounded ? rounded : alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using Runner = int (*)(std::span<const std::string_view>, kova::ByteSource&, kova::ByteSink&,
                       kova::ByteSink&);

struct Run {
    int status;
    std::string out;
    std::string err;
};

// Runs the program with the allocation after `pass` others failing (none when negative).
Run runfailing(Runner runner, const std::vector<std::string_view>& args, const std::string& in,
               long pass) {
    kova::MemorySource source(in);
    kova::StringSink out;
    kova::StringSink err;
    out.text.reserve(1 << 16);  // the sinks themselves do not allocate while the run goes on
    err.text.reserve(1 << 10);
    failed = false;
    allowed = pass;
    const int status = runner(args, source, out, err);
    allowed = -1;
    return {status, out.text, err.text};
}

// Fails each allocation of the run in turn, from the first run in the process on, so that the
// tables made at the first use fail too; then the run with nothing failing.
void failingeveryallocation(Runner runner, const std::vector<std::string_view>& args,
                            const std::string& input) {
    std::vector<Run> failing;
    for (long pass = 0;; ++pass) {
        Run r = runfailing(runner, args, input, pass);
        if (!failed) break;  // the run needed no more allocations
        failing.push_back(std::move(r));
    }
    const Run good = runfailing(runner, args, input, -1);
    ASSERT_EQ(good.status, 0) << good.err;
    EXPECT_FALSE(failing.empty());
    for (std::size_t i = 0; i < failing.size(); ++i) {
        EXPECT_EQ(failing[i].status, 1) << "allocation " << i;
        EXPECT_EQ(failing[i].err, "out of memory\n") << "allocation " << i;
        EXPECT_TRUE(good.out.starts_with(failing[i].out)) << "allocation " << i;
    }
}

TEST(OutOfMemory, VeldraEndsWithAMessage) {
    const std::string input = testsupport::expand("{han}{kuk} Seoul\n//delim _\n{ka}\n");
    failingeveryallocation(veldra::runveldra, {"-capon", "-nath=#"}, input);
}

TEST(OutOfMemory, OskantEndsWithAMessage) {
    failingeveryallocation(oskant::runoskant, {"-capoff"}, "han-guk [Seoul]\n//delim _\nka\n");
}

}  // namespace
