// The reader's helper threads, started or, when they cannot be, done without.
// When one cannot be started, the calling thread does the same work itself,
// with the same result. Internal to the library.
#ifndef JWKEYS_JWWGAIBU_HELPER_THREAD_H_
#define JWKEYS_JWWGAIBU_HELPER_THREAD_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "jwwgaibu/piece_queue.h"

namespace jwkeys {

// Starts work on a new thread, held by *thread. False, with nothing started,
// when the system refuses a thread (a process limit, say).
using ThreadStarter = bool (*)(std::thread* thread, std::function<void()> work);
bool StartThread(std::thread* thread, std::function<void()> work);

// How the exchange file is read: the sizes of its pieces, the file size from
// which helper threads are used, and how they are started. The defaults are
// the library's; tests and the fuzz target make the sizes a few bytes, so
// that small inputs take every path a large file takes.
struct ReadTuning {
  // Bytes read from the file at once; a run of whole lines is cut from them
  // (a longer line makes them grow).
  std::size_t piece_bytes = std::size_t{256} << 10;
  // UTF-16 text decoded at once, in code units (a longer line is one piece).
  std::size_t utf16_piece_units = std::size_t{64} << 10;
  // A file of this many bytes and more is read with helper threads.
  std::size_t thread_bytes = std::size_t{1} << 20;
  ThreadStarter start_thread = StartThread;
};

// Runs of bytes handed to one helper thread, which works on its own copy of
// each in the order given. The first run handed over starts the thread;
// when it cannot be started, that run and every later one are worked on at
// once on the calling thread instead.
class RunHelper {
 public:
  using Work = std::function<void(std::string_view run)>;
  explicit RunHelper(ThreadStarter start) : start_(start) {}
  RunHelper(const RunHelper&) = delete;
  RunHelper& operator=(const RunHelper&) = delete;
  ~RunHelper() { Finish(); }

  // work(run) on the helper thread, or on the calling thread (see above);
  // whatever work refers to must stay until Finish.
  void Hand(std::string_view run, Work work);
  // Waits until every run handed over is done.
  void Finish();

 private:
  struct Job {
    std::string bytes;
    Work work;
  };
  void Serve();

  ThreadStarter start_;
  bool refused_ = false;  // the thread could not be started
  PieceQueue<Job, 3> queue_;
  std::thread thread_;
};

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_HELPER_THREAD_H_
