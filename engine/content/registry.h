#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/record_types.h"
#include "engine/content/scene_check.h"
#include "engine/content/typed_bindings.h"
#include "engine/content/value_codecs.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// The content registry: every type that content files name is declared here once, beside its class, by a
// registration function of its folder:
//
//   registry.Enum<PoolEmptyBehaviour>("PoolEmptyBehaviour", {{"AllocateMore", PoolEmptyBehaviour::AllocateMore},
//                                                            {"ReturnNull", PoolEmptyBehaviour::ReturnNull}});
//   registry.Component<Pool>("Pool")
//       .Field("Template", &Pool::Template)
//       .Field("EmptyBehaviour", &Pool::EmptyBehaviour)
//       .Event("InstanceTaken", &Pool::InstanceTaken)
//       .Operation("Allocate", &Pool::Allocate);
//   registry.DataAsset<EnemyTemplatesToSpawn>("EnemyTemplatesToSpawn").Field("AITemplates",
//   &EnemyTemplatesToSpawn::AITemplates);
//   registry.Record<Key>("Key").Field("Time", &Key::Time);   // a struct written inline: {"Time": 0.5}
//   (records may hold events too, registered with Event: they are moved into place, never copied)
//
// Field types: int, float, bool, std::string, registered enums (by name), glm::vec2/vec3/vec4 (vec4 also for
// colours, r g b a), glm::quat (Euler degrees), std::vector of any of these, Ref<SceneObject>, Ref<C> for a
// component type C, Transform*, const Template* or std::shared_ptr<const Template> (asset path), const R* or
// std::shared_ptr<const R> for a registered data asset R (asset path), and registered inline records (a JSON
// object of their fields). Data assets may finish their records and check their uses (DataAssetRegistration).
// Events: any member with AddAuthoredListener(Ref<Object> target, std::function<void(const A&)>) (or
// std::function<void()>).
// Operations: member functions with no parameter or one (by value or const reference); results are ignored.
// Required references: a component field or property that the component uses without checking it for emptiness
// is registered with kRequired, so that `railshot validate` reports every scene and template object that leaves
// it unset instead of the game failing when it first uses it. Only references can be required; one that the
// component looks up itself when it is empty (a child found at Awake, say) is not:
//
//   registry.Component<Barrel>("Barrel").Field("ExplodeTemplate", &Barrel::ExplodeTemplate, kRequired);
//
// Scene checks: what no single field shows but a whole scene can get wrong (a level that can never be won, say) is
// checked by a function the game registers beside its components; `railshot validate` runs every one on every
// scene of the build and reports what it finds like any other content error (see SceneUnderCheck):
//
//   registry.AddSceneCheck(CheckThatEveryCountedEnemyCanBePlaced);
//
// Registration mistakes (a name used twice) throw std::logic_error.
namespace engine::content {

// Marks a component's field as one that content must set.
struct RequiredTag {
  explicit RequiredTag() = default;
};
inline constexpr RequiredTag kRequired{};

template <class T>
class ComponentTypeOf final : public ComponentType {
 public:
  using ComponentType::ComponentType;
  Component& AddTo(SceneObject& object) const override { return *object.AddComponent<T>(); }
  void* RecordOf(Component& component) const override { return static_cast<T*>(&component); }

 protected:
  [[noreturn]] void ThrowNullPointer() const override { throw static_cast<T*>(nullptr); }
};

template <class R>
class DataAssetTypeOf final : public DataAssetType {
 public:
  explicit DataAssetTypeOf(std::string name) : DataAssetType(std::move(name), std::type_index(typeid(R))) {}
  std::shared_ptr<void> Create() const override { return std::make_shared<R>(); }
};

// Fields shared by component and data asset registrations; Self is the registration type, for chaining.
template <class T, class Self>
class FieldRegistration {
 public:
  // A public data member.
  template <class V, class C>
    requires(std::is_base_of_v<C, T> && !std::is_function_v<V>)
  Self& Field(std::string name, V C::*member) {
    AddMember(std::move(name), member);
    return static_cast<Self&>(*this);
  }

  // An event whose listeners content authors; a component's or an inline record's alike.
  template <class E, class C>
    requires std::is_base_of_v<C, T>
  Self& Event(std::string name, E C::*member) {
    type_.AddField(std::make_unique<EventField<T, E, C>>(std::move(name), member));
    return static_cast<Self&>(*this);
  }

  // A value written through a setter taking one parameter.
  template <class F>
    requires std::is_member_function_pointer_v<F>
  Self& Property(std::string name, F setter) {
    AddSetter(std::move(name), setter);
    return static_cast<Self&>(*this);
  }

 protected:
  explicit FieldRegistration(RecordType& type) : type_(type) {}

  template <class V, class C>
  FieldBinding& AddMember(std::string name, V C::*member) {
    static_assert(Authorable<V>, "this field type cannot be authored (see registry.h)");
    return type_.AddField(
        std::make_unique<TypedField<T, V, MemberWriter<T, V, C>>>(std::move(name), MemberWriter<T, V, C>{member}));
  }

  template <class F>
  FieldBinding& AddSetter(std::string name, F setter) {
    using V = detail::ParameterOf<F>;
    static_assert(!std::is_void_v<V> && Authorable<V>, "a property's setter takes one authorable value");
    return type_.AddField(
        std::make_unique<TypedField<T, V, SetterWriter<T, V, F>>>(std::move(name), SetterWriter<T, V, F>{setter}));
  }

 private:
  RecordType& type_;
};

template <class T>
class ComponentRegistration : public FieldRegistration<T, ComponentRegistration<T>> {
 public:
  explicit ComponentRegistration(ComponentType& type)
      : FieldRegistration<T, ComponentRegistration<T>>(type), type_(type) {}

  using FieldRegistration<T, ComponentRegistration<T>>::Field;
  using FieldRegistration<T, ComponentRegistration<T>>::Property;

  // A reference that content must set: `railshot validate` reports every object that leaves it unset.
  template <class V, class C>
    requires(std::is_base_of_v<C, T> && !std::is_function_v<V>)
  ComponentRegistration& Field(std::string name, V C::*member, RequiredTag) {
    static_assert(AuthoredReference<V>, "only a reference (object, component, template, data asset) is required");
    this->AddMember(std::move(name), member).MarkRequired();
    return *this;
  }

  template <class F>
    requires std::is_member_function_pointer_v<F>
  ComponentRegistration& Property(std::string name, F setter, RequiredTag) {
    static_assert(AuthoredReference<detail::ParameterOf<F>>,
                  "only a reference (object, component, template, data asset) is required");
    this->AddSetter(std::move(name), setter).MarkRequired();
    return *this;
  }

  template <class F>
    requires std::is_member_function_pointer_v<F>
  ComponentRegistration& Operation(std::string name, F operation) {
    static_assert(std::is_base_of_v<typename detail::MemberFunction<F>::Class, T>,
                  "not an operation of this component");
    type_.AddOperation(std::make_unique<TypedOperation<T, F>>(std::move(name), operation));
    return *this;
  }

 private:
  ComponentType& type_;
};

template <class R>
class DataAssetRegistration : public FieldRegistration<R, DataAssetRegistration<R>> {
 public:
  explicit DataAssetRegistration(DataAssetType& type)
      : FieldRegistration<R, DataAssetRegistration<R>>(type), type_(type) {}

  // `finish(record, problems)` runs once the fields of a record are written, before the record is shared.
  DataAssetRegistration& Finish(std::function<void(R&, RecordProblems&)> finish) {
    type_.SetFinisher([finish = std::move(finish)](void* record, RecordProblems& problems) {
      finish(*static_cast<R*>(record), problems);
    });
    return *this;
  }

  // `check(record, use)` runs wherever a component field names an asset of this type.
  DataAssetRegistration& CheckUse(std::function<void(const R&, AssetUse&)> check) {
    type_.SetUseCheck([check = std::move(check)](const void* record, AssetUse& use) {
      check(*static_cast<const R*>(record), use);
    });
    return *this;
  }

 private:
  DataAssetType& type_;
};

template <class R>
class RecordRegistration : public FieldRegistration<R, RecordRegistration<R>> {
 public:
  explicit RecordRegistration(RecordType& type) : FieldRegistration<R, RecordRegistration<R>>(type) {}
};

class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // T must be default-constructible; content files name it `name`.
  template <class T>
  ComponentRegistration<T> Component(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_default_constructible_v<T>,
                  "a registered component is an engine::Component with a default constructor");
    auto type = std::make_unique<ComponentTypeOf<T>>(std::move(name));
    ComponentType& added = *type;
    AddComponentType(std::move(type), std::type_index(typeid(T)));
    return ComponentRegistration<T>(added);
  }

  template <class R>
  DataAssetRegistration<R> DataAsset(std::string name) {
    static_assert(DataAssetRecord<R> && std::is_default_constructible_v<R>,
                  "a data asset is a default-constructible record that is not a scene thing");
    auto type = std::make_unique<DataAssetTypeOf<R>>(std::move(name));
    DataAssetType& added = *type;
    AddDataAssetType(std::move(type));
    return DataAssetRegistration<R>(added);
  }

  // A plain struct that fields write inline, as a JSON object of its fields (lists of them too).
  template <class R>
  RecordRegistration<R> Record(std::string name) {
    static_assert(InlineRecord<R>, "an inline record is a plain struct (an aggregate) with a default constructor");
    auto type = std::make_unique<RecordType>(std::move(name));
    RecordType& added = *type;
    AddRecordType(std::move(type), std::type_index(typeid(R)));
    return RecordRegistration<R>(added);
  }

  template <class E>
    requires std::is_enum_v<E>
  void Enum(std::string name, std::initializer_list<std::pair<std::string_view, E>> values) {
    Enum<E>(std::move(name), std::span<const std::pair<std::string_view, E>>(values.begin(), values.size()));
  }
  // The same from a table the enum's own code keeps.
  template <class E>
    requires std::is_enum_v<E>
  void Enum(std::string name, std::span<const std::pair<std::string_view, E>> values) {
    std::vector<std::pair<std::string, std::int64_t>> named;
    for (const auto& [valueName, value] : values) named.emplace_back(valueName, static_cast<std::int64_t>(value));
    AddEnumType(std::make_unique<EnumType>(std::move(name), std::move(named)), std::type_index(typeid(E)));
  }

  // Run by `railshot validate` on every scene of the build, in the order added.
  void AddSceneCheck(SceneCheck check) { sceneChecks_.push_back(std::move(check)); }
  const std::vector<SceneCheck>& SceneChecks() const { return sceneChecks_; }

  const ComponentType* FindComponent(std::string_view name) const;
  // The registration of exactly this type (not of a base); null when it has none.
  const ComponentType* FindComponent(std::type_index type) const;
  const DataAssetType* FindDataAsset(std::string_view name) const;
  const EnumType* FindEnum(std::type_index type) const;
  const RecordType* FindRecord(std::type_index type) const;
  // The registered name of a component, data asset or enum type; empty for a type that is not registered.
  std::string_view NameOf(std::type_index type) const;

 private:
  void AddComponentType(std::unique_ptr<ComponentType> type, std::type_index cppType);
  void AddDataAssetType(std::unique_ptr<DataAssetType> type);
  void AddEnumType(std::unique_ptr<EnumType> type, std::type_index cppType);
  void AddRecordType(std::unique_ptr<RecordType> type, std::type_index cppType);
  void ClaimType(std::type_index cppType, const std::string& name);

  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> components_;
  std::map<std::type_index, const ComponentType*> componentsByType_;
  std::map<std::string, std::unique_ptr<DataAssetType>, std::less<>> dataAssets_;
  std::map<std::type_index, std::unique_ptr<EnumType>> enums_;
  std::map<std::type_index, std::unique_ptr<RecordType>> records_;
  std::map<std::type_index, std::string> names_;
  std::vector<SceneCheck> sceneChecks_;
};

}  // namespace engine::content
