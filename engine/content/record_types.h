#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/parse_context.h"

namespace engine {
class Component;
class ObservableEvent;
class SceneObject;
}  // namespace engine

namespace engine::content {

// An authored value read once, ready to be written into any number of records made from the same description.
class PreparedValue {
 public:
  virtual ~PreparedValue() = default;
  // `record` is the record as its registered type (see ComponentType::RecordOf).
  virtual void Apply(void* record, const Resolver& resolver) const = 0;
  // Whether the value is a reference authored empty (null); false for every other value.
  virtual bool IsUnsetReference() const { return false; }
};

// One authored field (or event) of a registered record type.
class FieldBinding {
 public:
  explicit FieldBinding(std::string name) : name_(std::move(name)) {}
  virtual ~FieldBinding() = default;

  const std::string& Name() const { return name_; }
  // Fields are written in the order they were registered, whatever their order in the file.
  int Order() const { return order_; }
  // A reference that every authored component must set (see kRequired in registry.h).
  bool IsRequired() const { return required_; }
  void MarkRequired() { required_ = true; }

  // Null after an error, which has been reported to the context.
  virtual std::shared_ptr<const PreparedValue> Prepare(const nlohmann::json& value, ParseContext& context) const = 0;

 private:
  friend class RecordType;
  std::string name_;
  int order_ = 0;
  bool required_ = false;
};

// An event field: content authors its listeners, and an observer can be tapped to it (see EventTap).
class EventBinding : public FieldBinding {
 public:
  using FieldBinding::FieldBinding;

  // What the event carries; typeid(void) for nothing.
  virtual const std::type_info& ArgumentType() const = 0;
  // Whether the event's kind can be observed (the engine's event lists can).
  virtual bool IsObservable() const = 0;
  // The event itself on `component`; null when the component is not of this binding's type or the event cannot
  // be observed.
  virtual ObservableEvent* ObservableOf(Component& component) const = 0;
};

// A fixed argument of an authored listener, read once.
class PreparedArgument {
 public:
  virtual ~PreparedArgument() = default;
  // The call of the operation with this argument, for the instance the resolver stands for.
  virtual std::function<void(Component&)> Bind(const Resolver& resolver) const = 0;
};

// A member function that authored listeners may call: no parameter or one.
class OperationBinding {
 public:
  explicit OperationBinding(std::string name) : name_(std::move(name)) {}
  virtual ~OperationBinding() = default;

  const std::string& Name() const { return name_; }
  // typeid(void) for an operation without a parameter.
  virtual std::type_index Parameter() const = 0;
  // `argument` points to a value of the parameter type; null for an operation without one.
  virtual void Invoke(Component& target, const void* argument) const = 0;
  // Null after an error, which has been reported to the context.
  virtual std::shared_ptr<const PreparedArgument> PrepareArgument(const nlohmann::json& value,
                                                                  ParseContext& context) const = 0;

 private:
  std::string name_;
};

// A registered type whose fields content files set: a component or a data asset record.
class RecordType {
 public:
  explicit RecordType(std::string name) : name_(std::move(name)) {}
  virtual ~RecordType() = default;
  RecordType(const RecordType&) = delete;
  RecordType& operator=(const RecordType&) = delete;

  const std::string& Name() const { return name_; }
  const FieldBinding* FindField(std::string_view name) const;
  // In the order they were registered.
  const std::vector<std::unique_ptr<FieldBinding>>& Fields() const { return fields_; }
  // Throws std::logic_error for a name registered twice.
  FieldBinding& AddField(std::unique_ptr<FieldBinding> field);

 private:
  std::string name_;
  std::vector<std::unique_ptr<FieldBinding>> fields_;
};

class ComponentType : public RecordType {
 public:
  using RecordType::RecordType;

  virtual Component& AddTo(SceneObject& object) const = 0;
  // The component as the registered type, for PreparedValue::Apply.
  virtual void* RecordOf(Component& component) const = 0;

  // Whether components of this type are C's. Exception matching is the one way C++ tells whether an erased type
  // derives from a given one: a thrown T* is caught as C* exactly when T derives from C.
  template <class C>
  bool Is() const {
    try {
      ThrowNullPointer();
    } catch (C*) {
      return true;
    } catch (...) {
    }
    return false;
  }

  // Null for a name that is no event of this type.
  const EventBinding* FindEvent(std::string_view name) const;
  const OperationBinding* FindOperation(std::string_view name) const;
  void AddOperation(std::unique_ptr<OperationBinding> operation);

 protected:
  [[noreturn]] virtual void ThrowNullPointer() const = 0;

 private:
  std::vector<std::unique_ptr<OperationBinding>> operations_;
};

// Problems found in a record once all of its fields are written, each at the part of the record it concerns, in
// the file's own terms: "States[1].Transitions[0].To".
class RecordProblems {
 public:
  virtual ~RecordProblems() = default;
  virtual void Report(std::string_view fieldPath, std::string_view message) = 0;
};

// A data asset named by a field of a component on an object of a scene or template.
class AssetUse {
 public:
  virtual ~AssetUse() = default;
  // Whether the object holding the component has an object at `relativePath` below it ("Hands/Weapon"); ""
  // is the object itself.
  virtual bool HasObjectBelow(std::string_view relativePath) const = 0;
  // A problem with this use, reported at the field that names the asset.
  virtual void Report(std::string_view message) = 0;
};

class DataAssetType : public RecordType {
 public:
  using Finisher = std::function<void(void* record, RecordProblems& problems)>;
  using UseCheck = std::function<void(const void* record, AssetUse& use)>;

  DataAssetType(std::string name, std::type_index type) : RecordType(std::move(name)), type_(type) {}

  std::type_index Type() const { return type_; }
  // A default record; the pointer is to the registered type.
  virtual std::shared_ptr<void> Create() const = 0;

  // Runs once the fields of a record are written, before the record is shared: ties its parts together and
  // reports what does not fit.
  void Finish(void* record, RecordProblems& problems) const {
    if (finish_) finish_(record, problems);
  }
  // Runs wherever a component field names an asset of this type.
  void CheckUse(const void* record, AssetUse& use) const {
    if (checkUse_) checkUse_(record, use);
  }
  void SetFinisher(Finisher finish) { finish_ = std::move(finish); }
  void SetUseCheck(UseCheck check) { checkUse_ = std::move(check); }

 private:
  std::type_index type_;
  Finisher finish_;
  UseCheck checkUse_;
};

class EnumType {
 public:
  EnumType(std::string name, std::vector<std::pair<std::string, std::int64_t>> values)
      : name_(std::move(name)), values_(std::move(values)) {}

  const std::string& Name() const { return name_; }
  std::optional<std::int64_t> Find(std::string_view name) const;
  // The name of a value; empty for a value that has none.
  std::string_view NameOf(std::int64_t value) const;
  // "A, B, C", for messages.
  std::string NameList() const;

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::int64_t>> values_;
};

}  // namespace engine::content
