// The lines of a stretch, scanned on several threads with the output of one. The stretch is cut
// at line starts into shares; the run's own thread scans the first, helper threads the others,
// each with a lane of its own, and the shares' output and messages are written in their order.
//
// A helper first takes the settings that hold at the start of its share: those of the run's
// lane at the start of the stretch, with the option lines before its share applied. A scan also
// carries a small state from line to line (whether a roman run is open, the voicing context),
// whose value at the start of a share is known only once the share before it is done. A helper
// therefore scans the first text lines of its share from every state, line by line, until they
// all end in the same state, and the rest of the share once, from there. When they do not come
// together soon, it goes on from the state that the stretch began in, which most documents keep;
// should the share before end otherwise, the run scans the rest of the share again itself. A
// share that its helper has not begun when the run gets to it, the run scans itself.
//
// A lane is one thread's run over lines, option lines among them:
//   using State = ...;                              what a line may carry into the next
//   static constexpr std::array<State, N> states;   every value it may have
//   State state() const;  void setstate(State);
//   void lines(const char* p, const char* end, OutBuffer& out);
//       the whole lines [p, end) of a stretch, counted; messages go to the lane's own stream
//   void follow(const Lane& lead);
//       a helper's lane takes the settings of the run's lane (on the run's thread)
//   void skim(const char* from, const char* to);
//       and applies the option lines of [from, to) to them, counting the lines, writing nothing
//   void takeover(const Lane& helper);
//       the run's lane takes the settings and counts of a helper's at the end of its share
//   void countlines(long long n);                   n lines more scanned
//   std::string takemessages();                     a helper's messages since the last call
//   void prepare();
//       the lane is to run beside others: it touches the memory that it keeps, whose pages,
//       first written under several threads, would each cost all of them a pause
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helper_threads.hpp"
#include "line_blocks.hpp"
#include "streams.hpp"

namespace kova {

template <typename Lane>
class ParallelLines {
  public:
    using State = typename Lane::State;
    using MakeLane = std::function<std::unique_ptr<Lane>()>;

    // outcapacity: the size of a helper's output buffer, as the run's own has it.
    ParallelLines(Parallelism how, std::size_t outcapacity, MakeLane make)
        : how_(how), outcapacity_(outcapacity), make_(std::move(make)), threads_(how.helpers) {}

    // Scans the lines [p, end) of a stretch with own (the run's lane) and the helpers, into out
    // and, for the helpers' messages, err.
    void lines(Lane& own, const char* p, const char* end, OutBuffer& out, OutBuffer& err) {
        const auto size = static_cast<std::size_t>(end - p);
        std::size_t shares = std::min<std::size_t>(how_.helpers + 1, size / how_.share);
        // The helpers that have done their last job: one that has not come to it yet (it found
        // its share taken, but has had no processor since) sits this stretch out.
        std::array<unsigned, Parallelism::mosthelpers> idle{};
        std::size_t idles = 0;
        if (shares >= 2 && worthsharing(size)) {
            const std::size_t helpers = ready(own);
            for (unsigned i = 0; i < helpers; ++i) {
                if (threads_.idle(i)) idle[idles++] = i;
            }
            shares = std::min<std::size_t>(shares, idles + 1);
        } else {
            shares = 1;
        }
        if (shares < 2) {
            timed(own, p, end, out);
            return;
        }
        // The cuts, each at the start of the line that the even cut falls into.
        std::array<const char*, Parallelism::mosthelpers + 2> cuts{};
        std::size_t count = 1;
        cuts[0] = p;
        for (std::size_t k = 1; k < shares; ++k) {
            const char* even = p + size * k / shares;
            if (even <= cuts[count - 1]) continue;
            const void* nl = std::memchr(even - 1, '\n', static_cast<std::size_t>(end - even + 1));
            const char* cut = static_cast<const char*>(nl) + 1;  // the stretch ends in a newline
            if (cut < end && cut > cuts[count - 1]) cuts[count++] = cut;
        }
        cuts[count] = end;
        for (std::size_t k = 1; k < count; ++k) {
            Share& h = *shares_[idle[k - 1]];
            h.lane->follow(own);
            h.from = p;
            h.begin = cuts[k];
            h.end = cuts[k + 1];
            h.guess = own.state();
            h.claim.store(unclaimed, std::memory_order_relaxed);
            threads_.post(idle[k - 1], &Share::run, &h);
        }
        std::exception_ptr error;
        try {
            timed(own, cuts[0], cuts[1], out);
        } catch (...) {
            error = std::current_exception();
        }
        // The shares in their order. One whose helper has not begun it yet (it may have no
        // processor on a busy machine) the run takes and scans itself, so that a share never waits
        // longer than the run would take for it; a helper that has begun is waited for, whatever
        // happened, for its share lies in the stretch. The first failure in the order of the
        // lines is the one that counts.
        for (std::size_t k = 1; k < count; ++k) {
            Share& h = *shares_[idle[k - 1]];
            int expected = unclaimed;
            if (h.claim.compare_exchange_strong(expected, takenbyrun, std::memory_order_acq_rel)) {
                if (error) continue;
                try {
                    own.lines(h.begin, h.end, out);
                } catch (...) {
                    error = std::current_exception();
                }
                continue;
            }
            threads_.wait(idle[k - 1]);
            if (error) continue;
            try {
                h.takeinto(own, out, err);
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (error) std::rethrow_exception(error);
    }

  private:
    static constexpr std::size_t statecount = Lane::states.size();
    // Who scans a share: nobody yet, its helper, or the run.
    static constexpr int unclaimed = 0;
    static constexpr int takenbyhelper = 1;
    static constexpr int takenbyrun = 2;
    // Lines scanned from every state before a helper gives up waiting for them to come together.
    static constexpr int mostsettling = 8;

    static std::size_t indexof(State s) {
        return static_cast<std::size_t>(std::find(Lane::states.begin(), Lane::states.end(), s) -
                                        Lane::states.begin());
    }

    // One helper's share of a stretch: its lane, its output and what it found.
    struct Share {
        Share(std::unique_ptr<Lane> l, std::size_t outcapacity)
            : lane(std::move(l)), out(sink, outcapacity) {}
        std::unique_ptr<Lane> lane;
        StringSink sink;
        OutBuffer out;
        // The job: the stretch from from, where the lane's settings stand, the share [begin, end),
        // and the state that the stretch began in.
        const char* from = nullptr;
        const char* begin = nullptr;
        const char* end = nullptr;
        State guess{};
        std::atomic<int> claim{unclaimed};
        // The settings or the first lines could not be taken (an option line before the share
        // ends the run, or memory ran out): the run scans the share itself.
        bool untaken = false;
        // The settling lines [begin, rest): from each state, their output, messages and the
        // state after them.
        std::array<std::string, statecount> settling;
        std::array<std::string, statecount> settlingmessages;
        std::array<State, statecount> after{};
        long long settlinglines = 0;
        // The rest [rest, end), scanned once from after[from]: its output is in sink.text, where
        // a long one overflows, and then in out; what ended it early, if anything, in error.
        const char* rest = nullptr;
        std::size_t chosen = 0;
        std::string messages;
        std::exception_ptr error;

        static void run(void* share) noexcept {
            Share& h = *static_cast<Share*>(share);
            int expected = unclaimed;
            if (h.claim.compare_exchange_strong(expected, takenbyhelper, std::memory_order_acq_rel))
                h.scan();
        }

        void scan() noexcept {
            untaken = false;
            error = nullptr;
            messages.clear();
            sink.text.clear();
            out.drop();
            try {
                lane->skim(from, begin);
                lane->takemessages();
                settle();
            } catch (...) {
                untaken = true;  // the run scans the share itself
                return;
            }
            try {
                lane->setstate(after[chosen]);
                lane->lines(rest, end, out);
            } catch (...) {
                error = std::current_exception();
            }
            // The messages before a failure are written too, as one thread would have.
            try {
                messages = lane->takemessages();
            } catch (...) {
                if (!error) error = std::current_exception();
            }
        }

        // The first text lines, from every state. Only text lines settle: an option line changes
        // the settings, which each state would change again.
        void settle() {
            const char* p = begin;
            for (std::size_t i = 0; i < statecount; ++i) {
                after[i] = Lane::states[i];
                settling[i].clear();
                settlingmessages[i].clear();
            }
            settlinglines = 0;
            bool settled = false;
            for (int n = 0; n < mostsettling && p < end && !settled && !isoptionline(p); ++n) {
                const char* next = static_cast<const char*>(
                                       std::memchr(p, '\n', static_cast<std::size_t>(end - p))) +
                                   1;
                for (std::size_t i = 0; i < statecount; ++i) {
                    lane->setstate(after[i]);
                    lane->lines(p, next, out);
                    settling[i] += out.held();
                    out.drop();
                    settlingmessages[i] += lane->takemessages();
                    after[i] = lane->state();
                }
                lane->countlines(1 - static_cast<long long>(statecount));  // counted once
                p = next;
                ++settlinglines;
                settled =
                    std::all_of(after.begin(), after.end(), [&](State s) { return s == after[0]; });
            }
            rest = p;
            chosen = settled ? 0 : indexof(guess);
        }

        // The share's output after the output before it, which left own in the state that the
        // share begins in.
        void takeinto(Lane& own, OutBuffer& o, OutBuffer& err) {
            if (untaken) {
                own.lines(begin, end, o);
                return;
            }
            const std::size_t i = indexof(own.state());
            o.put(settling[i]);
            err.put(settlingmessages[i]);
            if (after[i] == after[chosen]) {
                o.put(sink.text);
                o.put(out.held());
                err.put(messages);
                own.takeover(*lane);
                if (error) std::rethrow_exception(error);
            } else {
                own.countlines(settlinglines);
                own.setstate(after[i]);
                own.lines(rest, end, o);
            }
        }
    };

    // Whether a stretch of size bytes takes long enough to share, by the time that the run's own
    // thread took for the bytes it scanned last. The first stretch is scanned alone, and timed.
    bool worthsharing(std::size_t size) const {
        if (how_.leastwork.count() == 0) return true;
        return nsperbyte_ >= 0 && nsperbyte_ * static_cast<double>(size) >=
                                      static_cast<double>(how_.leastwork.count());
    }

    void timed(Lane& own, const char* p, const char* end, OutBuffer& out) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        own.lines(p, end, out);
        const std::chrono::nanoseconds took = Clock::now() - start;
        if (end > p) nsperbyte_ = static_cast<double>(took.count()) / static_cast<double>(end - p);
    }

    // The helpers there are, each with its lane, made at the first stretch that is cut.
    std::size_t ready(Lane& own) {
        if (!started_) {
            started_ = true;
            own.prepare();
            for (unsigned i = 0; i < how_.helpers; ++i) {
                shares_.push_back(std::make_unique<Share>(make_(), outcapacity_));
                shares_.back()->lane->prepare();
            }
            shares_.resize(threads_.start());
        }
        return shares_.size();
    }

    Parallelism how_;
    std::size_t outcapacity_;
    MakeLane make_;
    bool started_ = false;
    double nsperbyte_ = -1;  // the last time per byte of the run's own thread; -1: not yet timed
    std::vector<std::unique_ptr<Share>> shares_;
    HelperThreads threads_;  // last: its threads stop before the shares go
};

}  // namespace kova
