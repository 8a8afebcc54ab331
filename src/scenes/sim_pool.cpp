/*
 * Spreads a list of matches over worker threads and collects the results in list order. Workers
 * draw job numbers from a shared atomic counter and store each result under the mutex, while the
 * calling thread waits on the condition variable and reports progress. Results are read only after
 * the workers have been joined.
 */
#include "scenes/sim_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "content/records.h"

namespace tavlo {

Result<std::vector<SimResult>> RunSimJobs(std::shared_ptr<const Content> content,
                                          const std::vector<SimJob>& jobs,
                                          const SimSettings& settings, int threads,
                                          const SimProgress& progress) {
  using R = Result<std::vector<SimResult>>;
  // Slot i belongs to job i, so the order in which matches finish does not matter.
  std::vector<std::optional<Result<SimResult>>> slots(jobs.size());
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable changed;
  size_t done = 0;

  auto work = [&] {
    for (;;) {
      // fetch_add hands each index to one worker, so no job is played twice; an index past the end
      // tells the worker to stop.
      const size_t i = next.fetch_add(1);
      if (i >= jobs.size()) return;
      const SimJob& job = jobs[i];
      Result<SimResult> played =
          job.level ? SimulateMatch(content, *job.level, settings.white, job.seed,
                                    settings.maxMatchSeconds, settings.black, job.profile)
                    : Result<SimResult>::Error("a simulated match has no level");
      std::lock_guard<std::mutex> lock(mutex);
      slots[i] = std::move(played);
      ++done;
      changed.notify_one();
    }
  };

  const size_t count = static_cast<size_t>(std::max(1, threads));
  std::vector<std::thread> pool;
  pool.reserve(count);
  // Three jobs on eight threads start three workers. An empty list starts one, which returns at
  // once.
  for (size_t t = 0; t < std::min(count, std::max<size_t>(jobs.size(), 1)); ++t)
    pool.emplace_back(work);
  // The caller's thread reports progress while the pool plays.
  {
    std::unique_lock<std::mutex> lock(mutex);
    size_t reported = 0;
    while (reported < jobs.size()) {
      changed.wait(lock, [&] { return done > reported; });
      reported = done;
      if (progress) {
        // The lock is released during the callback, so a slow report does not keep workers from
        // storing results.
        lock.unlock();
        progress(reported, jobs.size());
        lock.lock();
      }
    }
  }
  for (std::thread& t : pool) t.join();

  std::vector<SimResult> out;
  out.reserve(jobs.size());
  for (std::optional<Result<SimResult>>& slot : slots) {
    if (!slot->ok()) return R::Error(slot->error());
    out.push_back(slot->value());
  }
  return R(std::move(out));
}

}  // namespace tavlo
