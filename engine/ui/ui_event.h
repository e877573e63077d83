#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

namespace ui_event_detail {

// Listeners of a control's event: the authored ones first, then those added by code, each in the order added.
// A listener whose target or owner has been destroyed is skipped. Listeners added or removed while the event
// is raised take part from the next raise.
template <class... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  Listeners() = default;
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;

  // A listener stored with the content; an unset target is always called.
  void AddAuthoredListener(const Ref<Object>& target, Callback callback) {
    authored_.push_back(Listener{0, target.Token(), std::move(callback)});
  }

  // Without an owner the listener is called until removed.
  ListenerId AddListener(Callback callback, const Ref<Object>& owner = {}) {
    const ListenerId id = nextId_++;
    added_.push_back(Listener{id, owner.Token(), std::move(callback)});
    return id;
  }

  void RemoveListener(ListenerId id) {
    std::erase_if(added_, [id](const Listener& listener) { return listener.id == id; });
  }

  void Invoke(Args... args) const {
    // Copies, so that listeners may change the lists while they run.
    std::vector<Listener> listeners = authored_;
    listeners.insert(listeners.end(), added_.begin(), added_.end());
    for (const Listener& listener : listeners) {
      if (listener.life && !listener.life->alive) continue;
      listener.callback(args...);
    }
  }

  std::size_t ListenerCount() const { return authored_.size() + added_.size(); }

 private:
  struct Listener {
    ListenerId id = 0;
    std::shared_ptr<const Lifetime> life;
    Callback callback;
  };

  std::vector<Listener> authored_;
  std::vector<Listener> added_;
  ListenerId nextId_ = 1;
};

}  // namespace ui_event_detail

// The event of a control, carrying one argument of type T; UIEvent<void> carries none.
template <class T>
class UIEvent : public ui_event_detail::Listeners<const T&> {
 public:
  using Argument = T;
};

template <>
class UIEvent<void> : public ui_event_detail::Listeners<> {
 public:
  using Argument = void;
};

}  // namespace engine
