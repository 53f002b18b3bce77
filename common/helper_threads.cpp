#include "helper_threads.hpp"

#include <thread>

#if !defined(__EMSCRIPTEN__)
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace kova {

Parallelism Parallelism::ofmachine() {
    unsigned processors = 0;
#if defined(__linux__)
    // The processors that the process may run on, which taskset and containers narrow.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        processors = static_cast<unsigned>(CPU_COUNT(&set));
#endif
    if (processors == 0) processors = std::thread::hardware_concurrency();
    Parallelism p;
    p.helpers = processors > 1 ? processors - 1 : 0;
    if (p.helpers > mosthelpers) p.helpers = mosthelpers;
    return p;
}

#if defined(__EMSCRIPTEN__)

HelperThreads::HelperThreads(unsigned wanted) : wanted_(wanted) {}

// The page's build has no threads: the run does all its work itself.
struct HelperThreads::Helper {};
HelperThreads::~HelperThreads() = default;
unsigned HelperThreads::start() {
    return 0;
}
void HelperThreads::post(unsigned, Job, void*) {}
void HelperThreads::wait(unsigned) {}
bool HelperThreads::idle(unsigned) const {
    return true;
}

#else

// A counter that one thread moves on and another waits on. While a long input is read, the jobs
// of one stretch follow those of the last within a few hundred microseconds, and a sleeping
// thread may take as long again to wake: a waiter looks again for half a millisecond, letting any
// other thread that is ready have its processor every 64 looks, before it sleeps on a condition
// variable. Each change is made under the mutex, so no waiter misses it.
class Counter {
  public:
    [[nodiscard]] unsigned get() const { return value_.load(std::memory_order_acquire); }
    void set(unsigned v) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            value_.store(v, std::memory_order_release);
        }
        changed_.notify_all();
    }
    // Waits until the value is no longer old.
    void await(unsigned old) {
        using Clock = std::chrono::steady_clock;
        constexpr auto spell = std::chrono::microseconds(500);
        const Clock::time_point until = Clock::now() + spell;
        for (unsigned n = 1; get() == old; ++n) {
            if (n % 64 == 0) {
                if (Clock::now() > until) {
                    std::unique_lock<std::mutex> lock(mutex_);
                    changed_.wait(lock, [&] { return get() != old; });
                    return;
                }
                std::this_thread::yield();
            }
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }

  private:
    std::atomic<unsigned> value_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
};

struct HelperThreads::Helper {
    Counter posted;     // jobs handed to the helper
    Counter finished;   // and done
    Job job = nullptr;  // none: stop
    void* context = nullptr;
    std::thread thread;

    void serve() {
        for (unsigned seen = 0;; ++seen) {
            posted.await(seen);
            if (job == nullptr) return;
            job(context);
            finished.set(seen + 1);
        }
    }

    // Waits until every job handed to the helper is done.
    void finishjobs() {
        const unsigned target = posted.get();
        for (unsigned f; (f = finished.get()) != target;)
            finished.await(f);
    }

    void hand(Job j, void* c) {
        job = j;
        context = c;
        posted.set(posted.get() + 1);
    }
};

HelperThreads::HelperThreads(unsigned wanted) : wanted_(wanted) {}

HelperThreads::~HelperThreads() {
    for (const std::unique_ptr<Helper>& h : helpers_) {
        h->finishjobs();  // a job that nobody waited for is let finish first
        h->hand(nullptr, nullptr);
        h->thread.join();
    }
}

unsigned HelperThreads::start() {
    if (!started_) {
        started_ = true;
        helpers_.reserve(wanted_);
        for (unsigned i = 0; i < wanted_; ++i) {
            auto h = std::make_unique<Helper>();
            try {
                h->thread = std::thread([helper = h.get()] { helper->serve(); });
            } catch (const std::system_error&) {
                break;  // as many as there are
            }
            helpers_.push_back(std::move(h));
        }
    }
    return static_cast<unsigned>(helpers_.size());
}

void HelperThreads::post(unsigned helper, Job job, void* context) {
    helpers_[helper]->hand(job, context);
}

void HelperThreads::wait(unsigned helper) {
    helpers_[helper]->finishjobs();
}

bool HelperThreads::idle(unsigned helper) const {
    const Helper& h = *helpers_[helper];
    return h.finished.get() == h.posted.get();
}

#endif

}  // namespace kova
