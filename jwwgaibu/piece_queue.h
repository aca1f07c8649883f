// Pieces of work handed from one thread to another in order, at most a few
// at a time and reused. Internal to the library: the reader's helper threads
// use it.
#ifndef JWKEYS_JWWGAIBU_PIECE_QUEUE_H_
#define JWKEYS_JWWGAIBU_PIECE_QUEUE_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace jwkeys {

template <typename Piece, std::size_t kInFlight>
class PieceQueue {
 public:
  // Giving side: a piece to fill (a used one, or a new one while fewer than
  // kInFlight exist), waiting for one to come back; null once the taking
  // side has stopped.
  std::unique_ptr<Piece> Empty() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !free_.empty() || made_ < kInFlight; });
    if (stopped_) return nullptr;
    if (free_.empty()) {
      ++made_;
      return std::make_unique<Piece>();
    }
    std::unique_ptr<Piece> piece = std::move(free_.back());
    free_.pop_back();
    return piece;
  }
  void Push(std::unique_ptr<Piece> piece) {
    const std::lock_guard lock(mutex_);
    full_.push_back(std::move(piece));
    changed_.notify_all();
  }
  // No more pieces come.
  void Close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

  // Taking side: the next piece, or null once the queue is closed and empty.
  std::unique_ptr<Piece> Pop() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || !full_.empty(); });
    if (full_.empty()) return nullptr;
    std::unique_ptr<Piece> piece = std::move(full_.front());
    full_.pop_front();
    return piece;
  }
  // A piece done with, to be filled again.
  void Recycle(std::unique_ptr<Piece> piece) {
    const std::lock_guard lock(mutex_);
    free_.push_back(std::move(piece));
    changed_.notify_all();
  }
  // The taking side wants no more pieces.
  void Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Piece>> full_;
  std::vector<std::unique_ptr<Piece>> free_;
  std::size_t made_ = 0;
  bool closed_ = false;
  bool stopped_ = false;
};

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_PIECE_QUEUE_H_
