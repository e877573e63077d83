#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Component;
class SceneObject;
class Template;
}  // namespace engine

namespace engine::content {

class ComponentType;
class Registry;

// A component of the file being read: its object, its place among that object's components, and its type.
struct ComponentSlot {
  int object = -1;
  int component = -1;
  const ComponentType* type = nullptr;  // null for an unset reference
};

// What authored values are read against: the registry, the objects of the file and the other assets. Every
// lookup that fails reports its error at the place being read (file, line, object, component, field).
class ParseContext {
 public:
  virtual ~ParseContext() = default;

  virtual const Registry& GetRegistry() const = 0;
  // An error about `value`; `key` names the field when no field is being read (an object's own keys).
  virtual void Report(const nlohmann::json& value, std::string_view key, std::string_view message) = 0;
  void Error(const nlohmann::json& value, std::string_view message) { Report(value, {}, message); }

  // Index of the object at `path` ("Root/Child") in the file.
  virtual std::optional<int> FindObject(const nlohmann::json& value, std::string_view path) = 0;
  // The first component of the named type on the object at `path`.
  virtual std::optional<ComponentSlot> FindComponent(const nlohmann::json& value, std::string_view path,
                                                     std::string_view type) = 0;
  // The number of the layer named in build.json (or one of the engine's own).
  virtual std::optional<int> FindLayer(std::string_view name) const = 0;
  virtual std::shared_ptr<const Template> LoadTemplate(const nlohmann::json& value, std::string_view assetPath) = 0;
  // The record of the data asset at `assetPath`, which must be of the given registered type.
  virtual std::shared_ptr<const void> LoadDataAsset(const nlohmann::json& value, std::string_view assetPath,
                                                    std::type_index type) = 0;

  // While a part of a field is read (a list element "[2]", a record's field ".Clip"), messages name the field
  // with its parts: "States[2].Clip". Parts nest; see FieldPart.
  virtual void EnterFieldPart(std::string_view part) { static_cast<void>(part); }
  virtual void LeaveFieldPart() {}
};

// Names a part of the field being read for as long as it lives.
class FieldPart {
 public:
  FieldPart(ParseContext& context, std::string_view part) : context_(context) { context_.EnterFieldPart(part); }
  ~FieldPart() { context_.LeaveFieldPart(); }
  FieldPart(const FieldPart&) = delete;
  FieldPart& operator=(const FieldPart&) = delete;

 private:
  ParseContext& context_;
};

// The objects and components made from a description, for the values that refer to them.
class Resolver {
 public:
  virtual ~Resolver() = default;
  // Null when the object no longer exists.
  virtual SceneObject* Object(int index) const = 0;
  virtual Component* ComponentAt(const ComponentSlot& slot) const = 0;
};

}  // namespace engine::content
