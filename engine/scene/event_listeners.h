#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/event_observation.h"
#include "engine/scene/object.h"

namespace engine {

// Identifies one run-time subscription, for unsubscribing a lambda.
using SubscriptionId = std::uint64_t;

namespace event_detail {

// Which member function a subscription calls, so that unsubscribing finds it by the same target and operation.
struct OperationIdentity {
  const void* target = nullptr;
  const std::type_info* type = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class C, class M>
  static OperationIdentity Of(const C* target, M operation) {
    static_assert(sizeof(M) <= sizeof(bytes), "member function pointer larger than expected");
    OperationIdentity identity;
    identity.target = target;
    identity.type = &typeid(M);
    std::memcpy(identity.bytes.data(), &operation, sizeof(M));
    return identity;
  }

  bool Matches(const OperationIdentity& other) const {
    return type != nullptr && target == other.target && *type == *other.type && bytes == other.bytes;
  }
};

// The lifetime of a target that is a scene thing; empty for anything else, which is then always called.
template <class C>
std::shared_ptr<const Lifetime> LifetimeOf(const C* target) {
  if constexpr (std::is_base_of_v<Object, C>) {
    return target ? target->LifetimeToken() : nullptr;
  } else {
    return nullptr;
  }
}

}  // namespace event_detail

// Ordered listeners: authored ones first, then those subscribed by code. Raising walks a cached list that is
// rebuilt at each change, not at the next raise, so that no raise allocates (an enemy's first shot in a fight
// included), and changes made by a listener take effect from the next raise. An observer tapped to the event (see EventTap) hears each raise before any
// listener does.
template <class... Args>
class EventListeners : public ObservableEvent {
  static_assert(sizeof...(Args) <= 1, "an event carries no argument or one");

 public:
  using Callback = std::function<void(Args...)>;

  EventListeners() = default;

  // A listener stored with the scene or template; never removed by code. An unset target is always called.
  void AddAuthoredListener(const Ref<Object>& target, Callback callback) {
    authored_.push_back(Listener{0, target.Token(), {}, std::move(callback)});
    Rebuild();
  }

  // A member function of `target`, skipped while the target is a destroyed scene thing.
  template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, Args...>
  SubscriptionId Subscribe(C* target, M operation) {
    return Add(event_detail::LifetimeOf(target), event_detail::OperationIdentity::Of(target, operation),
               [target, operation](Args... args) { std::invoke(operation, target, args...); });
  }

  // A lambda; with an owner it is skipped once the owner is destroyed, without one it is always called.
  SubscriptionId Subscribe(Callback callback, const Ref<Object>& owner = {}) {
    return Add(owner.Token(), {}, std::move(callback));
  }

  // Removes every run-time subscription of this operation on this target.
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  void Unsubscribe(C* target, M operation) {
    const event_detail::OperationIdentity identity = event_detail::OperationIdentity::Of(target, operation);
    RemoveIf([&identity](const Listener& l) { return l.identity.Matches(identity); });
  }

  void Unsubscribe(SubscriptionId id) {
    RemoveIf([id](const Listener& l) { return l.id == id; });
  }

  void Raise(Args... args) {
    if constexpr (sizeof...(Args) == 0) {
      Observe(nullptr, typeid(void));
    } else {
      Observe(std::addressof(args)..., typeid(std::remove_cvref_t<Args>)...);
    }
    if (!cache_) return;
    // Held for the whole raise: a listener may change the lists, or raise again, meanwhile.
    const std::shared_ptr<const std::vector<Listener>> listeners = cache_;
    for (const Listener& listener : *listeners) {
      if (listener.life && !listener.life->alive) continue;
      listener.callback(args...);
    }
  }

  std::size_t ListenerCount() const { return authored_.size() + runtime_.size(); }

 private:
  struct Listener {
    SubscriptionId id = 0;
    std::shared_ptr<const Lifetime> life;
    event_detail::OperationIdentity identity;
    Callback callback;
  };

  SubscriptionId Add(std::shared_ptr<const Lifetime> life, event_detail::OperationIdentity identity, Callback callback) {
    const SubscriptionId id = nextId_++;
    runtime_.push_back(Listener{id, std::move(life), identity, std::move(callback)});
    Rebuild();
    return id;
  }

  template <class Predicate>
  void RemoveIf(const Predicate& predicate) {
    if (std::erase_if(runtime_, predicate) > 0) Rebuild();
  }

  void Rebuild() {
    if (authored_.empty() && runtime_.empty()) {
      cache_.reset();
      return;
    }
    auto rebuilt = std::make_shared<std::vector<Listener>>();
    rebuilt->reserve(authored_.size() + runtime_.size());
    rebuilt->insert(rebuilt->end(), authored_.begin(), authored_.end());
    rebuilt->insert(rebuilt->end(), runtime_.begin(), runtime_.end());
    cache_ = std::move(rebuilt);
  }

  std::vector<Listener> authored_;
  std::vector<Listener> runtime_;
  std::shared_ptr<const std::vector<Listener>> cache_;
  SubscriptionId nextId_ = 1;
};

}  // namespace engine
