/*
 * Collects functions under a mutex and takes them out as one batch, which runs after the lock is
 * released. Work may therefore post more work without a deadlock; it goes into the next batch.
 */
#include "engine/core/FrameQueue.h"

#include "engine/core/Immortal.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

using WorkList = std::vector<std::function<void()>>;

struct Queue {
    std::mutex mutex;
    WorkList work;
};

Queue& queue() {
    static Immortal<Queue> instance;
    return *instance;
}

WorkList takePostedWork() {
    const std::scoped_lock lock(queue().mutex);
    return std::exchange(queue().work, {});
}

} // namespace

void postToFrameLoop(std::function<void()> work) {
    const std::scoped_lock lock(queue().mutex);
    queue().work.push_back(std::move(work));
}

void runPostedWork() {
    for (const auto& work : takePostedWork())
        work();
}

void discardPostedWork() {
    takePostedWork();
}

} // namespace engine
