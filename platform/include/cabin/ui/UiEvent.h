#pragma once
// A list of listeners that a control calls (a button's clicks, a toggle's or slider's value changes).
// Listeners may add or remove listeners, themselves included, while the list is being called: one
// added during a call first runs on the next call, one removed does not run again.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace cabin {

// Names one added listener for its removal; 0 is never handed out.
using ListenerId = uint32_t;

template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    if (!listener) return 0;
    const ListenerId id = ++lastId_;
    entries_.push_back(Entry{id, std::move(listener)});
    return id;
  }

  // Returns whether the listener was still there.
  bool RemoveListener(ListenerId id) {
    if (id == 0) return false;
    for (auto& e : entries_)
      if (e.id == id) {
        e.id = 0;  // the callable itself may be running right now, so it is dropped later
        Compact();
        return true;
      }
    return false;
  }

  void RemoveAllListeners() {
    for (auto& e : entries_) e.id = 0;
    Compact();
  }

  int listenerCount() const {
    int n = 0;
    for (const auto& e : entries_) n += e.id != 0;
    return n;
  }

  void Invoke(Args... args) {
    ++invoking_;
    const size_t n = entries_.size();  // deque references stay valid while listeners append
    for (size_t i = 0; i < n; ++i)
      if (entries_[i].id != 0) entries_[i].listener(args...);
    --invoking_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  void Compact() {
    if (invoking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  }
  std::deque<Entry> entries_;
  ListenerId lastId_ = 0;
  int invoking_ = 0;
};

}  // namespace cabin
