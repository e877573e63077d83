/*
 * Implements the type-erased field, event and operation bindings as templates over the concrete
 * record, member and value types. Authored JSON passes through two stages: Prepare parses it,
 * without needing a record, into an immutable prepared value, and Apply later resolves references
 * and writes to a given record. Events add their listeners during Apply, and operations are what
 * those listeners call. The traits in detail derive parameter and argument types from member
 * function signatures, so that both sides can be compared by type_index.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/listener_binding.h"
#include "engine/content/record_types.h"
#include "engine/content/value_codecs.h"
#include "engine/scene/component.h"
#include "engine/scene/event_observation.h"
#include "engine/scene/object.h"

// The typed halves of the registry's bindings, made by the registration calls in registry.h.
namespace engine::content {
namespace detail {

// Left undefined, so anything but a member function pointer fails to compile. Const and noexcept
// are part of the pointer's type, so each combination needs its own specialization; they inherit
// from the plain one.
template <class F>
struct MemberFunction;
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...)> {
  using Class = C;
  using Parameters = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) noexcept> : MemberFunction<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const noexcept> : MemberFunction<R (C::*)(A...)> {};

// The value type of an operation's or a setter's single parameter; void for none.
template <class Parameters>
struct SingleParameter {
  // Reached only with two or more parameters, since the specializations below take none and one;
  // it turns that mistake into a readable message.
  static_assert(std::tuple_size_v<Parameters> <= 1, "operations and setters take no parameter or one");
};
template <>
struct SingleParameter<std::tuple<>> {
  using type = void;
};
template <class A>
struct SingleParameter<std::tuple<A>> {
  // Both `std::string` and `const std::string&` give std::string, the type whose codec is used.
  // `std::string&` is rejected.
  static_assert(!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                "a parameter taken by non-const reference cannot receive an authored value");
  using type = std::remove_cvref_t<A>;
};

template <class F>
using ParameterOf = typename SingleParameter<typename MemberFunction<F>::Parameters>::type;

// The argument an event passes to its listeners: its `Argument` type when it declares one, else what the callback
// of its AddAuthoredListener(target, callback) takes (`const A&`, or nothing for void).
template <class M>
struct AuthoredListenerCallback;
// Matches a non-const member function of exactly two parameters. For a callback of type `const
// std::function<void(const int&)>&` the qualifiers are stripped here, and CallbackArgument then
// yields int.
template <class R, class C, class Target, class Callback>
struct AuthoredListenerCallback<R (C::*)(Target, Callback)> {
  using type = std::remove_cvref_t<Callback>;
};

template <class F>
struct CallbackArgument;
template <>
struct CallbackArgument<std::function<void()>> {
  using type = void;
};
template <class A>
struct CallbackArgument<std::function<void(const A&)>> {
  using type = A;
};

template <class E>
struct EventArgumentOf {
  using type =
      typename CallbackArgument<typename AuthoredListenerCallback<decltype(&E::AddAuthoredListener)>::type>::type;
};
// Preferred over the primary template when the event declares Argument. AddAuthoredListener is
// then not inspected, so its address need not be unambiguous.
template <class E>
  requires requires { typename E::Argument; }
struct EventArgumentOf<E> {
  using type = typename E::Argument;
};

}  // namespace detail

template <class E>
using EventArgument = typename detail::EventArgumentOf<E>::type;

// A field written through `write(record, value)`.
template <class T, class V, class Writer>
class TypedField final : public FieldBinding {
 public:
  TypedField(std::string name, Writer write) : FieldBinding(std::move(name)), write_(std::move(write)) {}

  // Returns null when parsing fails. References stay in stored form here, because the objects they
  // point to are known only to the resolver given to Apply.
  std::shared_ptr<const PreparedValue> Prepare(const nlohmann::json& value, ParseContext& context) const override {
    typename Codec<V>::Stored stored{};
    if (!Codec<V>::Parse(value, context, stored)) return nullptr;
    return std::make_shared<Value>(write_, std::move(stored));
  }

 private:
  // Holds its own copy of the writer, so it can be applied without reaching back to the
  // TypedField, and to more than one record.
  struct Value final : PreparedValue {
    Value(Writer w, typename Codec<V>::Stored s) : write(std::move(w)), stored(std::move(s)) {}
    void Apply(void* record, const Resolver& resolver) const override {
      // The void pointer carries no type, so the caller must pass the address of a T itself; a
      // pointer to one of its bases could be misread.
      write(*static_cast<T*>(record), Codec<V>::Resolve(stored, resolver));
    }
    bool IsUnsetReference() const override {
      // Only reference codecs have to provide IsUnset; for other value types the call is never
      // compiled.
      if constexpr (AuthoredReference<V>) {
        return Codec<V>::IsUnset(stored);
      } else {
        return false;
      }
    }
    Writer write;
    typename Codec<V>::Stored stored;
  };

  Writer write_;
};

// C may be a base of T, so a member inherited by the record type can be bound as well.
template <class T, class V, class C>
struct MemberWriter {
  V C::*member;
  void operator()(T& record, V value) const { record.*member = std::move(value); }
};

template <class T, class V, class F>
struct SetterWriter {
  F setter;
  // std::invoke accepts a member function or a free callable taking the record first; whatever it
  // returns is dropped.
  void operator()(T& record, V value) const { std::invoke(setter, record, std::move(value)); }
};

// An event field: each authored listener is added with AddAuthoredListener, its target being the listening
// component, so the event skips it once that component is destroyed.
template <class T, class E, class C>
class EventField final : public EventBinding {
  using Argument = EventArgument<E>;

 public:
  EventField(std::string name, E C::*member) : EventBinding(std::move(name)), member_(member) {}

  const std::type_info& ArgumentType() const override { return typeid(Argument); }
  bool IsObservable() const override { return std::is_base_of_v<ObservableEvent, E>; }

  ObservableEvent* ObservableOf(Component& component) const override {
    // The cast is compiled only when T is a component and E is observable. At run time, a
    // component that is not a T gives null.
    if constexpr (std::is_base_of_v<ObservableEvent, E> && std::is_base_of_v<Component, T>) {
      T* record = dynamic_cast<T*>(&component);
      return record ? &(record->*member_) : nullptr;
    } else {
      return nullptr;
    }
  }

  std::shared_ptr<const PreparedValue> Prepare(const nlohmann::json& value, ParseContext& context) const override {
    std::vector<PreparedListener> listeners;
    // The argument type goes along so that listeners can be read against what this event passes.
    // If reading fails, the whole field yields null rather than a partial list.
    if (!ReadListeners(value, context, std::type_index(typeid(Argument)), listeners)) return nullptr;
    return std::make_shared<Listeners>(member_, std::move(listeners));
  }

 private:
  struct Listeners final : PreparedValue {
    Listeners(E C::*m, std::vector<PreparedListener> l) : member(m), listeners(std::move(l)) {}
    void Apply(void* record, const Resolver& resolver) const override {
      E& event = static_cast<T*>(record)->*member;
      for (const PreparedListener& listener : listeners) {
        Component* target = resolver.ComponentAt(listener.target);
        // A target that does not resolve skips only its own listener; the rest are still added.
        if (!target) continue;
        auto call = BindListener(listener, resolver);
        // The callback holds a Ref instead of the raw pointer and asks it again at each raise, so
        // a destroyed component is not called.
        const Ref<Component> alive(target);
        if constexpr (std::is_void_v<Argument>) {
          event.AddAuthoredListener(Ref<Object>(target), [alive, call]() {
            if (Component* c = alive.Get()) call(*c, nullptr);
          });
        } else {
          event.AddAuthoredListener(Ref<Object>(target), [alive, call](const Argument& raised) {
            // Passes the address of the raised argument, which is valid only during the call.
            // Events without an argument pass null instead.
            if (Component* c = alive.Get()) call(*c, &raised);
          });
        }
      }
    }
    E C::*member;
    std::vector<PreparedListener> listeners;
  };

  E C::*member_;
};

// A member function that listeners call, on components of type T.
template <class T, class F>
class TypedOperation final : public OperationBinding {
  using P = detail::ParameterOf<F>;

 public:
  TypedOperation(std::string name, F operation) : OperationBinding(std::move(name)), operation_(operation) {}

  std::type_index Parameter() const override { return std::type_index(typeid(P)); }

  // Both casts are unchecked: the target must be a T, and the argument must point to a P, the type
  // Parameter() reports. For an operation without a parameter the pointer is ignored and may be
  // null.
  void Invoke(Component& target, const void* argument) const override {
    T& receiver = static_cast<T&>(target);
    // The result (a task, say) is not awaited: listeners fire and forget.
    if constexpr (std::is_void_v<P>) {
      static_cast<void>(std::invoke(operation_, receiver));
    } else {
      static_cast<void>(std::invoke(operation_, receiver, *static_cast<const P*>(argument)));
    }
  }

  std::shared_ptr<const PreparedArgument> PrepareArgument(const nlohmann::json& value,
                                                          ParseContext& context) const override {
    // The cases are split at compile time because a codec is needed only in the last one. The
    // other two report an error at the authored value and return null.
    if constexpr (std::is_void_v<P>) {
      context.Error(value, "operation '" + Name() + "' takes no argument");
      return nullptr;
    } else if constexpr (!Authorable<P>) {
      context.Error(value, "operation '" + Name() + "' takes an argument that cannot be authored");
      return nullptr;
    } else {
      typename Codec<P>::Stored stored{};
      if (!Codec<P>::Parse(value, context, stored)) return nullptr;
      return std::make_shared<FixedArgumentOf<P>>(*this, std::move(stored));
    }
  }

 private:
  // A template of its own, so it is instantiated only for an authorable parameter and never asks
  // for a codec of void.
  template <class Q>
  struct FixedArgumentOf final : PreparedArgument {
    FixedArgumentOf(const TypedOperation& o, typename Codec<Q>::Stored s) : operation(o), stored(std::move(s)) {}
    std::function<void(Component&)> Bind(const Resolver& resolver) const override {
      // The value is resolved once, at binding, and stored in the closure, so each call passes the
      // same one. The closure also keeps a plain pointer to the operation, which must therefore
      // outlive every function bound from it.
      return [op = &operation, value = Codec<Q>::Resolve(stored, resolver)](Component& target) {
        op->Invoke(target, &value);
      };
    }
    const TypedOperation& operation;
    typename Codec<Q>::Stored stored;
  };

  F operation_;
};

}  // namespace engine::content
