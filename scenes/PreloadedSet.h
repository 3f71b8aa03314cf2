#pragma once
// A fixed set of things the game makes once from fixed inputs (sounds, pictures), made on a worker
// thread from launch on so that building a scene finds them made. Get hands one out at once when it
// is made, waits when the worker is making it, and otherwise makes it on the calling thread: the
// inputs are fixed, so which thread makes it changes nothing. Each is made outside the lock, by
// whichever thread claims it first.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

template <typename Value, size_t kCount>
class PreloadedSet {
 public:
  using Make = Value (*)(size_t index);

  explicit PreloadedSet(Make make) : make_(make) {}
  // At exit the worker finishes the one it is making and stops.
  ~PreloadedSet() {
    closing_ = true;
    if (worker_.joinable()) worker_.join();
  }
  PreloadedSet(const PreloadedSet&) = delete;
  PreloadedSet& operator=(const PreloadedSet&) = delete;

  // The one made, made now if nobody is making it. Index below kCount.
  Value Get(size_t i) {
    bool claimed = false;
    Value made = Find(i, true, claimed);
    return claimed ? Keep(i) : made;
  }

  // Makes every one not yet made, in index order, on a worker; returns at once. From one thread;
  // calling it again does nothing.
  void StartPreloading() {
    if (worker_.joinable()) return;
    worker_ = std::thread([this] {
      for (size_t i = 0; i < kCount && !closing_; ++i) {
        bool claimed = false;
        Find(i, false, claimed);  // one the game is making already is left to it
        if (claimed) Keep(i);
      }
    });
  }

 private:
  // The one made when it is there; otherwise the caller claims it (true in claimed) or, when another
  // thread is making it and wait is set, waits for it.
  Value Find(size_t i, bool wait, bool& claimed) {
    std::unique_lock lock(mutex_);
    while (!values_[i] && making_[i] && wait) made_.wait(lock);
    claimed = !values_[i] && !making_[i];
    if (claimed) making_[i] = true;
    return values_[i];
  }

  Value Keep(size_t i) {
    Value value = make_(i);
    const std::lock_guard lock(mutex_);
    values_[i] = value;
    making_[i] = false;
    made_.notify_all();
    return value;
  }

  const Make make_;
  std::mutex mutex_;
  std::condition_variable made_;
  std::array<Value, kCount> values_{};
  std::array<bool, kCount> making_{};
  std::thread worker_;
  std::atomic<bool> closing_{false};
};
