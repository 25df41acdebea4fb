/*
 * Shares out indexes through one atomic counter among the calling thread and its helpers. Each
 * index has its own slot for a message, so the slots need no lock.
 */
#include "pack/parallel_for.h"

#include <atomic>
#include <thread>

namespace pack {

std::vector<std::string> ParallelFor(std::size_t count,
                                     const std::function<void(std::size_t)>& work) {
    std::vector<std::string> problems(count);
    std::atomic<std::size_t> next = 0;
    const auto drain = [&] {
        for (std::size_t index; (index = next++) < count;) {
            try {
                work(index);
            } catch (const std::exception& error) {
                problems[index] = error.what();
            }
        }
    };
    {
        const std::size_t threads =
            std::min<std::size_t>(count, std::thread::hardware_concurrency());
        // The jthreads join where this block ends, so the messages are read after the last of them
        // is written. If 0 or 1 cores are reported, the caller does all the work.
        std::vector<std::jthread> others;
        while (others.size() + 1 < threads) others.emplace_back(drain);
        drain();
    }
    std::erase(problems, std::string());
    return problems;
}

}  // namespace pack
