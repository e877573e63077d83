#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and every reference to it, so a reference can tell that its target is gone
// without touching freed memory.
struct Lifetime {
  bool alive = true;
};

// Base of everything that lives in a scene: scene objects and their components.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { lifetime_->alive = false; }

  bool IsAlive() const { return lifetime_->alive; }
  const std::shared_ptr<const Lifetime>& LifetimeToken() const { return token_; }

 protected:
  Object() : lifetime_(std::make_shared<Lifetime>()), token_(lifetime_) {}
  void MarkDestroyed() { lifetime_->alive = false; }

 private:
  std::shared_ptr<Lifetime> lifetime_;
  std::shared_ptr<const Lifetime> token_;
};

// A reference that reads as empty once its target has been destroyed: "to exist is to be neither empty nor
// destroyed".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target)           // NOLINT(google-explicit-constructor)
      : ptr_(target), life_(target ? target->LifetimeToken() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : ptr_(other.Raw()), life_(other.Token()) {}

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Exists() const { return Get() != nullptr; }
  // True for a reference that was never set, as opposed to one whose target died.
  bool IsUnset() const { return ptr_ == nullptr; }

  // Identity of the referenced object, also after it died.
  T* Raw() const { return ptr_; }
  const std::shared_ptr<const Lifetime>& Token() const { return life_; }

  // The same target: a dead reference never equals one to a new object that reuses the address.
  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_ && a.life_ == b.life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<const Lifetime> life_;
};

// Checked downcast of a live reference.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace engine
