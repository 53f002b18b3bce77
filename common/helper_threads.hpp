// Threads that a run hands work to, one job at a time each, so that a long stretch of input is
// scanned on several processors. They start with the first job and stop with the object; where
// threads cannot be made (or the build has none), there are none, and the run does all its work
// itself.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace kova {

// How much of a run's work may go to helper threads.
struct Parallelism {
    // Helpers at most: more than three gain little for their memory.
    static constexpr unsigned mosthelpers = 3;
    // Threads besides the run's own.
    unsigned helpers = 0;
    // The smallest share of a stretch that a thread takes: a stretch shorter than two of them is
    // scanned by the run alone.
    std::size_t share = std::size_t{16} * 1024;
    // A stretch that the run's own thread would scan in less time is scanned by it alone: waking
    // the helpers would cost more than they save. Zero: every stretch of two shares is cut.
    std::chrono::nanoseconds leastwork = std::chrono::microseconds(400);

    // As many helpers as the process has processors besides one, up to mosthelpers.
    static Parallelism ofmachine();
};

class HelperThreads {
  public:
    // A job keeps what goes wrong in it to itself: it throws nothing.
    using Job = void (*)(void* context) noexcept;

    explicit HelperThreads(unsigned wanted);
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    ~HelperThreads();

    // The helpers there are: on the first call as many of those wanted as the system gives.
    unsigned start();
    // Hands job to a helper that is idle; it runs job(context) on its own thread.
    void post(unsigned helper, Job job, void* context);
    // Waits until the helper's job is done.
    void wait(unsigned helper);
    // Whether the helper has done every job handed to it (its last one waited for or not).
    [[nodiscard]] bool idle(unsigned helper) const;

  private:
    struct Helper;
    unsigned wanted_;
    bool started_ = false;
    std::vector<std::unique_ptr<Helper>> helpers_;
};

}  // namespace kova
