// The reader's helper threads, started or, when they cannot be, done without.
#include "jwwgaibu/helper_thread.h"

#include <system_error>
#include <utility>

namespace jwkeys {

bool StartThread(std::thread* thread, std::function<void()> work) {
  try {
    *thread = std::thread(std::move(work));
    return true;
  } catch (const std::system_error&) {
    return false;  // no thread to be had: the caller works alone
  }
}

void RunHelper::Hand(std::string_view run, Work work) {
  if (!refused_ && !thread_.joinable()) refused_ = !start_(&thread_, [this] { Serve(); });
  if (refused_) {
    work(run);
    return;
  }
  std::unique_ptr<Job> job = queue_.Empty();
  job->bytes.assign(run);
  job->work = std::move(work);
  queue_.Push(std::move(job));
}

void RunHelper::Finish() {
  if (!thread_.joinable()) return;
  queue_.Close();
  thread_.join();
}

void RunHelper::Serve() {
  while (std::unique_ptr<Job> job = queue_.Pop()) {
    job->work(job->bytes);
    job->work = nullptr;
    queue_.Recycle(std::move(job));
  }
}

}  // namespace jwkeys
