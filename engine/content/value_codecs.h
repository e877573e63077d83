#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/content/parse_context.h"
#include "engine/content/record_types.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"

namespace engine::content {

// How a field type is authored. A codec reads the JSON value once into its Stored form, which is kept in the
// description; Resolve turns it into the field's value for each instance made from the description (references
// to objects of the file become the objects of that instance).
template <class V>
struct Codec;

template <class V>
concept Authorable = requires {
  typename Codec<V>::Stored;
};

// A reference to an object, a component, a template or a data asset: its codec tells an unset value (null or
// left out) from a set one, so that a required reference can be checked before anything uses it.
template <class V>
concept AuthoredReference = Authorable<V> && requires(const typename Codec<V>::Stored& stored) {
  { Codec<V>::IsUnset(stored) } -> std::same_as<bool>;
};

// Values that are the same in every instance.
template <class V>
struct PlainCodec {
  using Stored = V;
  static V Resolve(const V& stored, const Resolver&) { return stored; }
};

bool ReadValue(const nlohmann::json& value, ParseContext& context, int& out);
bool ReadValue(const nlohmann::json& value, ParseContext& context, float& out);
bool ReadValue(const nlohmann::json& value, ParseContext& context, bool& out);
bool ReadValue(const nlohmann::json& value, ParseContext& context, std::string& out);
bool ReadValue(const nlohmann::json& value, ParseContext& context, glm::vec2& out);
bool ReadValue(const nlohmann::json& value, ParseContext& context, glm::vec3& out);
bool ReadValue(const nlohmann::json& value, ParseContext& context, glm::vec4& out);
// Authored as Euler angles in degrees.
bool ReadValue(const nlohmann::json& value, ParseContext& context, glm::quat& out);
// A list of layer names: ["Enemy", "EnemyHead"].
bool ReadValue(const nlohmann::json& value, ParseContext& context, LayerMask& out);
bool ReadEnum(const nlohmann::json& value, ParseContext& context, std::type_index type, std::int64_t& out);
bool ExpectArray(const nlohmann::json& value, ParseContext& context);
std::size_t ArraySize(const nlohmann::json& array);
const nlohmann::json& ArrayElement(const nlohmann::json& array, std::size_t index);
// -1 for null.
bool ReadObjectPath(const nlohmann::json& value, ParseContext& context, int& out);
// {"object": path, "component": type}; an empty slot for null.
bool ReadComponentSlot(const nlohmann::json& value, ParseContext& context, ComponentSlot& out);
bool ReadTemplate(const nlohmann::json& value, ParseContext& context, std::shared_ptr<const Template>& out);
bool ReadDataAsset(const nlohmann::json& value, ParseContext& context, std::type_index type,
                   std::shared_ptr<const void>& out);
void ReportWrongComponent(const nlohmann::json& value, ParseContext& context, const ComponentType& found,
                          std::type_index wanted);

// The fields of an inline record (Registry::Record) as read, in registration order, to be written into every
// record made from them.
struct PreparedRecord {
  std::vector<std::pair<const FieldBinding*, std::shared_ptr<const PreparedValue>>> fields;
};
// A JSON object of the fields of the record type registered for `type`; fields left out keep their defaults.
bool ReadRecord(const nlohmann::json& value, ParseContext& context, std::type_index type, PreparedRecord& out);
void ApplyRecord(const PreparedRecord& prepared, void* record, const Resolver& resolver);
// "[index]", the part of a field that names a list element.
std::string ElementPart(std::size_t index);

template <class V>
concept ReadableValue = requires(const nlohmann::json& value, ParseContext& context, V& out) {
  { ReadValue(value, context, out) } -> std::same_as<bool>;
};

template <ReadableValue V>
struct Codec<V> : PlainCodec<V> {
  static bool Parse(const nlohmann::json& value, ParseContext& context, V& out) {
    return ReadValue(value, context, out);
  }
};

// Enumerations by the names given to Registry::Enum.
template <class E>
  requires std::is_enum_v<E>
struct Codec<E> : PlainCodec<E> {
  static bool Parse(const nlohmann::json& value, ParseContext& context, E& out) {
    std::int64_t number = 0;
    if (!ReadEnum(value, context, std::type_index(typeid(E)), number)) return false;
    out = static_cast<E>(number);
    return true;
  }
};

template <Authorable V>
struct Codec<std::vector<V>> {
  using Stored = std::vector<typename Codec<V>::Stored>;
  static bool Parse(const nlohmann::json& value, ParseContext& context, Stored& out) {
    if (!ExpectArray(value, context)) return false;
    bool ok = true;
    for (std::size_t i = 0; i < ArraySize(value); ++i) {
      typename Codec<V>::Stored item{};
      const FieldPart part(context, ElementPart(i));
      if (Codec<V>::Parse(ArrayElement(value, i), context, item)) {
        out.push_back(std::move(item));
      } else {
        ok = false;
      }
    }
    return ok;
  }
  static std::vector<V> Resolve(const Stored& stored, const Resolver& resolver) {
    std::vector<V> values;
    values.reserve(stored.size());
    for (const auto& item : stored) values.push_back(Codec<V>::Resolve(item, resolver));
    return values;
  }
};

// A plain struct written inline as a JSON object of the fields registered for it with Registry::Record.
template <class V>
concept InlineRecord =
    std::is_class_v<V> && std::is_aggregate_v<V> && std::is_default_constructible_v<V> && !ReadableValue<V>;

template <InlineRecord V>
struct Codec<V> {
  using Stored = PreparedRecord;
  static bool Parse(const nlohmann::json& value, ParseContext& context, PreparedRecord& out) {
    return ReadRecord(value, context, std::type_index(typeid(V)), out);
  }
  static V Resolve(const PreparedRecord& stored, const Resolver& resolver) {
    V record{};
    ApplyRecord(stored, &record, resolver);
    return record;
  }
};

// An object of the same file, by its path there.
template <>
struct Codec<Ref<SceneObject>> {
  using Stored = int;
  static bool Parse(const nlohmann::json& value, ParseContext& context, int& out) {
    return ReadObjectPath(value, context, out);
  }
  static Ref<SceneObject> Resolve(int stored, const Resolver& resolver) {
    return stored < 0 ? Ref<SceneObject>() : Ref<SceneObject>(resolver.Object(stored));
  }
  static bool IsUnset(int stored) { return stored < 0; }
};

template <>
struct Codec<Transform*> {
  using Stored = int;
  static bool Parse(const nlohmann::json& value, ParseContext& context, int& out) {
    return ReadObjectPath(value, context, out);
  }
  static Transform* Resolve(int stored, const Resolver& resolver) {
    SceneObject* object = stored < 0 ? nullptr : resolver.Object(stored);
    return object ? &object->GetTransform() : nullptr;
  }
  static bool IsUnset(int stored) { return stored < 0; }
};

// A component of the same file, by its object's path and its registered type, which must be a C.
template <class C>
  requires std::is_base_of_v<Component, C>
struct Codec<Ref<C>> {
  using Stored = ComponentSlot;
  static bool Parse(const nlohmann::json& value, ParseContext& context, ComponentSlot& out) {
    if (!ReadComponentSlot(value, context, out)) return false;
    if (out.type && !out.type->template Is<C>()) {
      ReportWrongComponent(value, context, *out.type, std::type_index(typeid(C)));
      return false;
    }
    return true;
  }
  static Ref<C> Resolve(const ComponentSlot& stored, const Resolver& resolver) {
    if (!stored.type) return {};
    return Ref<C>(dynamic_cast<C*>(resolver.ComponentAt(stored)));
  }
  static bool IsUnset(const ComponentSlot& stored) { return stored.type == nullptr; }
};

// A template by its asset path.
template <>
struct Codec<const Template*> {
  using Stored = std::shared_ptr<const Template>;
  static bool Parse(const nlohmann::json& value, ParseContext& context, Stored& out) {
    return ReadTemplate(value, context, out);
  }
  static const Template* Resolve(const Stored& stored, const Resolver&) { return stored.get(); }
  static bool IsUnset(const Stored& stored) { return !stored; }
};

template <>
struct Codec<std::shared_ptr<const Template>> : PlainCodec<std::shared_ptr<const Template>> {
  static bool Parse(const nlohmann::json& value, ParseContext& context, std::shared_ptr<const Template>& out) {
    return ReadTemplate(value, context, out);
  }
  static bool IsUnset(const std::shared_ptr<const Template>& stored) { return !stored; }
};

// Any other record reached by pointer is a data asset, by its asset path; loaded once and shared.
template <class R>
concept DataAssetRecord = std::is_class_v<R> && !std::is_base_of_v<Object, R> && !std::is_same_v<R, Template> &&
                          !std::is_same_v<R, Transform>;

template <DataAssetRecord R>
struct Codec<std::shared_ptr<const R>> : PlainCodec<std::shared_ptr<const R>> {
  static bool Parse(const nlohmann::json& value, ParseContext& context, std::shared_ptr<const R>& out) {
    std::shared_ptr<const void> record;
    if (!ReadDataAsset(value, context, std::type_index(typeid(R)), record)) return false;
    out = std::static_pointer_cast<const R>(record);
    return true;
  }
  static bool IsUnset(const std::shared_ptr<const R>& stored) { return !stored; }
};

template <DataAssetRecord R>
struct Codec<const R*> {
  using Stored = std::shared_ptr<const R>;
  static bool Parse(const nlohmann::json& value, ParseContext& context, Stored& out) {
    return Codec<Stored>::Parse(value, context, out);
  }
  static const R* Resolve(const Stored& stored, const Resolver&) { return stored.get(); }
  static bool IsUnset(const Stored& stored) { return !stored; }
};

}  // namespace engine::content
