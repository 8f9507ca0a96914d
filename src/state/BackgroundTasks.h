#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <stop_token>
#include <thread>

namespace kf {

// Short jobs of one owner, each on its own thread. Going away asks every job still running to
// stop and waits for it, so no job outlives the owner whose object it reports to. A job must
// therefore never wait for the thread that owns the group.
class BackgroundTasks {
public:
    BackgroundTasks() = default;
    ~BackgroundTasks() { stopAll(); }
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    void start(std::function<void(std::stop_token)> work) {
        tasks_.remove_if([](const Task& task) { return task.done->load(); });
        auto done = std::make_shared<std::atomic_bool>(false);
        tasks_.push_back({std::jthread([work = std::move(work), done](std::stop_token stop) {
                              work(stop);
                              done->store(true);
                          }),
                          done});
    }

    void stopAll() {
        for (Task& task : tasks_)
            task.thread.request_stop();
        tasks_.clear(); // joins
    }

private:
    struct Task {
        std::jthread thread;
        std::shared_ptr<std::atomic_bool> done;
    };
    std::list<Task> tasks_;
};

} // namespace kf
