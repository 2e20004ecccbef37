/*
 * Drives timers and posted tasks on a clock that moves only inside advance(), runUntil() and
 * runPosted(). Each VirtualTimer is in the scheduler's registry for its whole life, and in a
 * binary min-heap only while running; it stores its slot in each, so stop() and destruction remove
 * it without searching. fireNext() takes the heap top, moves the clock to its due time, re-arms it
 * and calls its handler, and after every tick the posted queue is drained. Timer and scheduler
 * reach into each other's private state as friends, and the scheduler's destructor cuts any
 * remaining timers loose.
 */
#include "platform/virtual/virtual_scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace lec {

namespace {

// Marks a timer that is not in the heap; running() tests for this value.
constexpr std::size_t kNotRunning = std::numeric_limits<std::size_t>::max();

// Restores the flag however the run ends (a handler may throw in a test).
class Busy {
public:
    explicit Busy(bool& flag) : flag_(flag) {
        // Trips when a handler or task calls advance() or runUntil() during a run; runPosted()
        // checks the flag itself and returns instead.
        assert(!flag_ && "advance() and runUntil() are not re-entrant");
        flag_ = true;
    }
    ~Busy() { flag_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
};

}  // namespace

class VirtualTimer final : public Timer {
public:
    VirtualTimer(VirtualScheduler& scheduler, std::string name, int intervalMs,
                 std::function<void()> handler, std::uint64_t createSeq)
        : scheduler_(&scheduler),
          name_(std::move(name)),
          interval_(intervalMs),
          handler_(shared(std::move(handler))),
          createSeq_(createSeq) {}

    // Once the scheduler is gone, heapSlot_ was already reset and there is nothing to leave;
    // otherwise the timer leaves the heap and then the registry, so neither keeps a dangling
    // pointer.
    ~VirtualTimer() override {
        if (scheduler_ == nullptr)
            return;
        if (heapSlot_ != kNotRunning)
            scheduler_->disarm(*this);
        scheduler_->forget(*this);
    }

    VirtualTimer(const VirtualTimer&) = delete;
    VirtualTimer& operator=(const VirtualTimer&) = delete;

    const std::string& name() const override { return name_; }
    int interval() const override { return interval_; }

    // A running timer is re-armed from now(), not from its old due time, and takes a new place
    // among ties; a stopped timer only keeps the value for its next start().
    void setInterval(int ms) override {
        interval_ = ms;
        if (running()) {
            scheduler_->disarm(*this);
            scheduler_->arm(*this);
        }
    }

    void setHandler(std::function<void()> handler) override {
        handler_ = shared(std::move(handler));
    }

    // After the scheduler's destruction this does nothing, and running() stays false.
    void start() override {
        if (scheduler_ != nullptr && !running())
            scheduler_->arm(*this);
    }

    void stop() override {
        if (running())
            scheduler_->disarm(*this);
    }

    bool running() const override { return heapSlot_ != kNotRunning; }

    // An interval of 0 leaves the timer running but silent, as the original
    // timer control did: its tick lies beyond any run.
    std::int64_t period() const { return interval_ > 0 ? interval_ : kSilentPeriod; }
    // 2^50 ms is over 35,000 years; added to now_ it stays far inside int64.
    static constexpr std::int64_t kSilentPeriod = std::int64_t{1} << 50;

private:
    friend class VirtualScheduler;

    // Shared so that a tick keeps the handler alive while it runs, even when
    // the handler replaces itself or destroys its timer.
    static std::shared_ptr<const std::function<void()>> shared(std::function<void()> handler) {
        if (!handler)
            return nullptr;
        return std::make_shared<const std::function<void()>>(std::move(handler));
    }

    VirtualScheduler* scheduler_;
    std::string name_;
    int interval_;
    std::shared_ptr<const std::function<void()>> handler_;

    // Due time in ms; it has meaning only while the timer is in the heap.
    std::int64_t due_ = 0;
    // Start order from nextArmSeq_; fireNext() leaves it alone, so a periodic timer keeps its
    // place among ties.
    std::uint64_t armSeq_ = 0;
    std::uint64_t createSeq_;
    // Index in heap_, kept current by place().
    std::size_t heapSlot_ = kNotRunning;
    // Index in timers_, moved by forget() when another timer is swapped into a freed slot.
    std::size_t registrySlot_ = 0;
    // Counted on each fire and summed by ticksOf().
    std::uint64_t ticks_ = 0;
};

VirtualScheduler::VirtualScheduler() = default;

// Only the pointers change; the timers still belong to whoever holds them.
VirtualScheduler::~VirtualScheduler() {
    for (VirtualTimer* t : timers_) {
        t->scheduler_ = nullptr;
        t->heapSlot_ = kNotRunning;
    }
}

// Registered at once, so a timer that is never started still counts for ticksOf() and is cut loose
// on destruction; it is armed only by start().
std::unique_ptr<Timer> VirtualScheduler::createTimer(std::string name, int intervalMs,
                                                     std::function<void()> handler) {
    auto timer = std::make_unique<VirtualTimer>(*this, std::move(name), intervalMs,
                                                std::move(handler), nextCreateSeq_++);
    timer->registrySlot_ = timers_.size();
    timers_.push_back(timer.get());
    return timer;
}

// An empty function is not queued.
void VirtualScheduler::post(std::function<void()> task) {
    if (task)
        posted_.push_back(std::move(task));
}

// Example: a 10 ms timer started at 0 and then advance(25) fires at 10 and at 20, leaves due 30
// and ends at now() 25. A negative ms counts as 0, which runs only posted tasks, since a due time
// always lies at least 1 ms past the moment it was set.
void VirtualScheduler::advance(std::int64_t ms) {
    Busy busy(advancing_);
    const std::int64_t until = now_ + std::max<std::int64_t>(ms, 0);
    // Tasks posted before the run go ahead of any tick.
    while (runOnePosted()) {
    }
    while (fireNext(until)) {
        while (runOnePosted()) {
        }
    }
    now_ = until;
}

// The clock does not move when the predicate already holds; when it becomes true mid-run, now()
// stays at the last tick's due time and later ticks wait for the next run.
bool VirtualScheduler::runUntil(const std::function<bool()>& predicate, std::int64_t limitMs) {
    Busy busy(advancing_);
    if (predicate())
        return true;
    const std::int64_t until = now_ + std::max<std::int64_t>(limitMs, 0);
    while (runOnePosted()) {
        if (predicate())
            return true;
    }
    while (fireNext(until)) {
        if (predicate())
            return true;
        while (runOnePosted()) {
            if (predicate())
                return true;
        }
    }
    now_ = until;
    // This last check catches a condition that depends on now() itself.
    return predicate();
}

void VirtualScheduler::runPosted() {
    // Inside a handler the tasks must wait until it returns; the run in
    // progress takes them then.
    if (advancing_)
        return;
    Busy busy(advancing_);
    while (runOnePosted()) {
    }
}

// Sorting a copy by the heap's own order gives the firing order and leaves the heap untouched.
std::vector<std::string> VirtualScheduler::runningTimerNames() const {
    std::vector<VirtualTimer*> order = heap_;
    std::sort(order.begin(), order.end(), before);
    std::vector<std::string> names;
    names.reserve(order.size());
    for (const VirtualTimer* t : order)
        names.push_back(t->name_);
    return names;
}

// Several timers may share a name and their counts add up; a destroyed timer takes its ticks out
// of the sum.
std::uint64_t VirtualScheduler::ticksOf(const std::string& name) const {
    std::uint64_t ticks = 0;
    for (const VirtualTimer* t : timers_) {
        ticks += t->name_ == name ? t->ticks_ : 0;
    }
    return ticks;
}

// The bound is inclusive: a tick due exactly at `until` fires.
bool VirtualScheduler::fireNext(std::int64_t until) {
    if (heap_.empty() || heap_.front()->due_ > until)
        return false;
    VirtualTimer* t = heap_.front();
    now_ = t->due_;
    // Re-armed before the handler runs, from the due time rather than from
    // when the handler ends: a periodic timer does not drift, and the handler
    // sees its timer running (and may stop it).
    t->due_ += t->period();
    ++t->ticks_;
    // The top's due time only grew, so sifting it down restores the heap.
    siftDown(0);
    const auto handler = t->handler_;  // the timer may be gone once it returns
    if (handler)
        (*handler)();
    return true;
}

// The task is popped before it runs, so one that posts more or throws leaves the queue in order;
// tasks run first in, first out.
bool VirtualScheduler::runOnePosted() {
    if (posted_.empty())
        return false;
    std::function<void()> task = std::move(posted_.front());
    posted_.pop_front();
    task();
    return true;
}

// Inside a handler now() is that tick's due time, so a timer started there counts from it.
void VirtualScheduler::arm(VirtualTimer& t) {
    t.due_ = now_ + t.period();
    t.armSeq_ = nextArmSeq_++;
    heap_.push_back(&t);
    t.heapSlot_ = heap_.size() - 1;
    siftUp(t.heapSlot_);
}

// Swap-with-last removal: the moved timer may belong above or below the hole, so both sifts run,
// and siftDown starts from wherever siftUp left it.
void VirtualScheduler::disarm(VirtualTimer& t) {
    const std::size_t slot = t.heapSlot_;
    VirtualTimer* last = heap_.back();
    heap_.pop_back();
    t.heapSlot_ = kNotRunning;
    if (last == &t)
        return;
    place(slot, last);
    siftUp(slot);
    siftDown(last->heapSlot_);
}

// Swap-with-last in the registry; when t is itself last, it overwrites its own slot and is then
// popped.
void VirtualScheduler::forget(VirtualTimer& t) {
    VirtualTimer* last = timers_.back();
    timers_[t.registrySlot_] = last;
    last->registrySlot_ = t.registrySlot_;
    timers_.pop_back();
}

// Example: of two timers due at 50, the one started earlier fires first.
bool VirtualScheduler::before(const VirtualTimer* a, const VirtualTimer* b) {
    if (a->due_ != b->due_)
        return a->due_ < b->due_;
    if (a->armSeq_ != b->armSeq_)
        return a->armSeq_ < b->armSeq_;
    return a->createSeq_ < b->createSeq_;
}

void VirtualScheduler::place(std::size_t slot, VirtualTimer* t) {
    heap_[slot] = t;
    t->heapSlot_ = slot;
}

// Keeps the rising timer aside and moves parents down until its place is found, then writes it
// once.
void VirtualScheduler::siftUp(std::size_t slot) {
    VirtualTimer* t = heap_[slot];
    while (slot > 0) {
        const std::size_t parent = (slot - 1) / 2;
        if (!before(t, heap_[parent]))
            break;
        place(slot, heap_[parent]);
        slot = parent;
    }
    place(slot, t);
}

// Follows the earlier of the two children and stops when neither comes before t.
void VirtualScheduler::siftDown(std::size_t slot) {
    VirtualTimer* t = heap_[slot];
    const std::size_t size = heap_.size();
    for (;;) {
        std::size_t child = 2 * slot + 1;
        if (child >= size)
            break;
        if (child + 1 < size && before(heap_[child + 1], heap_[child]))
            ++child;
        if (!before(heap_[child], t))
            break;
        place(slot, heap_[child]);
        slot = child;
    }
    place(slot, t);
}

}  // namespace lec
