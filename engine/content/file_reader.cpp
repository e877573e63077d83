/*
 * Turns one parsed JSON file into a scene or template description, or into a finished data asset.
 * For scenes and templates, AddObject first walks the tree depth first, filling objects_ and
 * paths_ and queuing the JSON nodes in pending_; ReadValues then indexes the paths, declares
 * components and reads fields and overrides. Templates and data assets that the file names come
 * from the ContentSource. Errors are collected rather than thrown, at the place held in site_, so
 * site_ must be set before anything is reported. A single error withholds the whole result.
 */
#include "engine/content/file_reader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/json_keys.h"
#include "engine/content/registry.h"
#include "engine/content/value_codecs.h"
#include "engine/scene/layers.h"

namespace engine::content {
namespace {

using nlohmann::json;

// Template expansion multiplies objects; a file that would make more is refused rather than built.
constexpr std::size_t kMaxObjects = 100000;
// Stands in byPath_ for a path that several objects share. Object indexes start at 0, so it cannot
// be mistaken for one.
constexpr int kAmbiguous = -1;

// A root object's path is its bare name, without a leading slash.
std::string Join(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// The deepest value that a field path ("States[1].Transitions[0].To") reaches within `fields`.
const json& FindPart(const json& fields, std::string_view path) {
  // Walks one name or index at a time: "States[1].To" goes to the member "States", then to its
  // element 1, then to "To". When a step does not fit the JSON, the walk stops and the value
  // reached so far is returned, so a problem still gets the line of the nearest enclosing value.
  const json* node = &fields;
  std::size_t at = 0;
  while (at < path.size()) {
    if (path[at] == '.') ++at;
    if (at < path.size() && path[at] == '[') {
      const std::size_t close = path.find(']', at);
      std::size_t index = 0;
      // The order of these tests matters: the missing bracket is ruled out before its position is
      // used in pointer arithmetic, and the index is compared only after from_chars has filled it.
      // The number must take up all the text between the brackets, so "[1x]" ends the walk.
      if (close == std::string_view::npos || !node->is_array() ||
          std::from_chars(path.data() + at + 1, path.data() + close, index).ptr != path.data() + close ||
          index >= node->size()) {
        break;
      }
      node = &(*node)[index];
      at = close + 1;
      continue;
    }
    // The last name has no separator after it, so the npos of the search is cut down to the path's
    // length. An empty name, as in "a..b", ends the walk.
    const std::size_t end = std::min(path.find_first_of(".[", at), path.size());
    if (end == at || !node->is_object()) break;
    const auto member = node->find(path.substr(at, end - at));
    if (member == node->end()) break;
    node = &*member;
    at = end;
  }
  return *node;
}

// Data asset fields cannot refer to objects, so nothing is ever resolved.
class NoObjects final : public Resolver {
 public:
  SceneObject* Object(int) const override { return nullptr; }
  Component* ComponentAt(const ComponentSlot&) const override { return nullptr; }
};

// Reads one file into a description. Objects are gathered first, templates copied in place, so that the values
// read afterwards may refer to any object of the file, also to objects inside template instances.
class FileReader final : public ParseContext {
 public:
  // The document is kept by reference and the queued objects point into its JSON, so it must
  // outlive the reader.
  FileReader(ContentSource& source, std::string file, const JsonDocument& document)
      : source_(source), file_(std::move(file)), document_(document) {}

  std::vector<ContentError> TakeErrors() { return std::move(errors_); }

  std::optional<HierarchyDescription> ReadScene() {
    const json& top = document_.Root();
    if (!IsFileObject(top)) return std::nullopt;
    OnlyKeys(top, {"name", "objects"}, *this);
    // The name falls back to the file's stem: "scenes/level01.json" gives "level01".
    std::string name = std::filesystem::path(file_).stem().string();
    ReadKey(top, "name", name);
    const auto objects = top.find("objects");
    if (objects == top.end()) {
      Report(top, "objects", "missing 'objects'");
    } else if (!objects->is_array()) {
      Report(*objects, "objects", "expected an array of objects");
    } else {
      for (const json& object : *objects) AddObject(object, -1);
    }
    // Runs even when some objects were refused, so that one reading reports the problems of the
    // values as well.
    ReadValues();
    return Finish(std::move(name));
  }

  std::optional<HierarchyDescription> ReadTemplate() {
    const json& top = document_.Root();
    if (!IsFileObject(top)) return std::nullopt;
    OnlyKeys(top, {"object"}, *this);
    const auto object = top.find("object");
    if (object == top.end()) {
      Report(top, "object", "missing 'object': a template holds one root object");
      return std::nullopt;
    }
    // Without a root there is nothing to read values for. Errors in its children do not end up
    // here, since AddObject returns the root's index all the same.
    if (AddObject(*object, -1) < 0) return std::nullopt;
    ReadValues();
    // The name is copied into Finish's parameter before Finish moves the objects away.
    return Finish(objects_.front().name);
  }

  std::optional<DataAsset> ReadDataAsset() {
    // Makes FindObject refuse object references and keeps LoadDataAsset from checking a use on an
    // object.
    readingDataAsset_ = true;
    const json& top = document_.Root();
    if (!IsFileObject(top)) return std::nullopt;
    OnlyKeys(top, {"type", "fields"}, *this);
    const json* typeName = RequiredString(top, "type", *this);
    if (!typeName) return std::nullopt;
    const DataAssetType* type = source_.GetRegistry().FindDataAsset(typeName->get_ref<const std::string&>());
    if (!type) {
      Report(*typeName, "type", "unknown data asset type '" + typeName->get<std::string>() + "'");
      return std::nullopt;
    }
    std::vector<FieldAssignment> fields;
    const auto values = top.find("fields");
    if (values != top.end()) ReadFieldValues(*values, *type, fields);
    // The record is created only when every value could be prepared, so Apply and Finish never see
    // a half-read set of fields.
    if (!errors_.empty()) return std::nullopt;
    SortByRegistration(fields);
    std::shared_ptr<void> record = type->Create();
    // Values are applied in registration order, whatever their order in the file. Fields that the
    // file leaves out keep what Create gave them.
    for (const FieldAssignment& field : fields) field.value->Apply(record.get(), NoObjects());
    // Without a "fields" key, the problems are placed at the top-level object instead.
    FinishProblems problems(*this, values != top.end() ? *values : top);
    type->Finish(record.get(), problems);
    // Finish reports through `problems` into the same error list, so the list has to be tested
    // again.
    if (!errors_.empty()) return std::nullopt;
    return DataAsset{type, std::move(record)};
  }

  // --- ParseContext ---------------------------------------------------------------------------------------

  const Registry& GetRegistry() const override { return source_.GetRegistry(); }
  std::optional<int> FindLayer(std::string_view name) const override { return source_.LayerNames().Find(name); }

  // Remembers the length before the part is added, so that parts can be nested: with "States" as
  // the field, "[1]" makes it "States[1]", and leaving cuts it back to 6 characters. Each enter
  // needs its own leave, innermost first.
  void EnterFieldPart(std::string_view part) override {
    fieldPartStarts_.push_back(site_.field.size());
    site_.field += part;
  }

  void LeaveFieldPart() override {
    site_.field.resize(fieldPartStarts_.back());
    fieldPartStarts_.pop_back();
  }

  void Report(const json& value, std::string_view key, std::string_view message) override {
    // The field being read takes precedence over `key`, which names the place only when no field
    // is set.
    errors_.push_back({file_, document_.LineOf(value), site_.objectPath, site_.component,
                       site_.field.empty() ? std::string(key) : site_.field, std::string(message)});
  }

  std::optional<int> FindObject(const json& value, std::string_view path) override {
    if (readingDataAsset_) {
      Error(value, "a data asset has no objects to refer to");
      return std::nullopt;
    }
    // byPath_ is filled at the start of ReadValues, so object references can be resolved only from
    // then on. The paths are full ones from the file's root objects, and the result is an index
    // into objects_.
    const auto found = byPath_.find(std::string(path));
    if (found == byPath_.end()) {
      Error(value, "no object '" + std::string(path) + "' in this file");
      return std::nullopt;
    }
    if (found->second == kAmbiguous) {
      Error(value, "more than one object has the path '" + std::string(path) + "'");
      return std::nullopt;
    }
    return found->second;
  }

  std::optional<ComponentSlot> FindComponent(const json& value, std::string_view path, std::string_view type) override {
    const std::optional<int> object = FindObject(value, path);
    if (!object) return std::nullopt;
    const ComponentType* componentType = GetRegistry().FindComponent(type);
    if (!componentType) {
      Error(value, "unknown component type '" + std::string(type) + "'");
      return std::nullopt;
    }
    const auto& components = objects_[static_cast<std::size_t>(*object)].components;
    // With several components of the type, the first one is meant. The slot holds a position in
    // the list, so the order of an object's components must not change afterwards.
    for (std::size_t k = 0; k < components.size(); ++k) {
      if (components[k].type == componentType) return ComponentSlot{*object, static_cast<int>(k), componentType};
    }
    Error(value, "object '" + std::string(path) + "' has no component '" + std::string(type) + "'");
    return std::nullopt;
  }

  std::shared_ptr<const Template> LoadTemplate(const json& value, std::string_view assetPath) override {
    return LoadTemplateFile(value, assetPath);
  }

  std::shared_ptr<const void> LoadDataAsset(const json& value, std::string_view assetPath,
                                            std::type_index type) override {
    const std::optional<std::string> path = Normalize(value, assetPath);
    if (!path) return nullptr;
    std::string failure;
    Loaded<DataAsset> loaded = source_.UseDataAsset(*path, failure);
    if (!loaded.value) {
      // The asset's own errors come first, with their own file and line, followed by one at the
      // place that uses it.
      errors_.insert(errors_.end(), loaded.errors.begin(), loaded.errors.end());
      Error(value, "data asset '" + *path + "' " + failure);
      return nullptr;
    }
    // The type has to be compared here, because the pointer returned is to void and no longer
    // tells what it points to.
    if (loaded.value->type->Type() != type) {
      const std::string_view wanted = GetRegistry().NameOf(type);
      Error(value, "data asset '" + *path + "' is a '" + loaded.value->type->Name() + "', this field takes " +
                       (wanted.empty() ? std::string("an unregistered type") : "a '" + std::string(wanted) + "'"));
      return nullptr;
    }
    // The check needs an object to look at, so it is left out when another data asset names this
    // one.
    if (!readingDataAsset_ && !site_.component.empty()) {
      UseOnObject use(*this, value);
      loaded.value->type->CheckUse(loaded.value->record.get(), use);
    }
    // Shares ownership of the loaded asset, so the record lives as long as anything refers to it.
    return std::shared_ptr<const void>(loaded.value, loaded.value->record.get());
  }

 private:
  // The place that Report writes into errors. There is one for the whole reader and recursion
  // overwrites it, so code that goes on after handling another object sets it anew.
  struct Site {
    std::string objectPath;
    std::string component;
    std::string field;
  };

  // An authored object whose values are read once every object is known.
  struct PendingObject {
    const json* node;
    int index;
    bool instance;
    std::size_t templateObjects;  // instances: how many objects the template brought
  };

  // Refers to the component by indexes rather than by pointer, because the component lists still
  // grow while others are being declared. `fields` is null when the file gives none.
  struct PendingComponent {
    int object;
    std::size_t component;
    const json* fields;
  };

  // A data asset's problems, each at the line of the part of its fields it names ("States[1].To").
  class FinishProblems final : public RecordProblems {
   public:
    FinishProblems(FileReader& reader, const json& fields) : reader_(reader), fields_(fields) {}
    void Report(std::string_view fieldPath, std::string_view message) override {
      // The field is set before the error is made because Report takes the place from site_, and
      // it is cleared so that later errors do not carry it.
      reader_.site_.field = fieldPath;
      reader_.Error(FindPart(fields_, fieldPath), message);
      reader_.site_.field.clear();
    }

   private:
    FileReader& reader_;
    const json& fields_;
  };

  // A data asset named by the component field being read, on the object being read.
  class UseOnObject final : public AssetUse {
   public:
    UseOnObject(FileReader& reader, const json& value) : reader_(reader), value_(value) {}
    // An empty path means the object itself. A path shared by several objects also counts as
    // present, since byPath_ still holds an entry for it.
    bool HasObjectBelow(std::string_view relativePath) const override {
      return relativePath.empty() ||
             reader_.byPath_.contains(Join(reader_.site_.objectPath, std::string(relativePath)));
    }
    void Report(std::string_view message) override { reader_.Error(value_, message); }

   private:
    FileReader& reader_;
    const json& value_;
  };

  bool IsFileObject(const json& top) {
    if (top.is_object()) return true;
    Error(top, "the file must hold a JSON object");
    return false;
  }

  // Moves the objects out, so the reader has nothing left to give after this.
  std::optional<HierarchyDescription> Finish(std::string name) {
    if (!errors_.empty()) return std::nullopt;
    return HierarchyDescription{std::move(name), std::move(objects_)};
  }

  std::optional<std::string> Normalize(const json& value, std::string_view assetPath) {
    std::string why;
    std::optional<std::string> path = source_.Root().Normalize(assetPath, why);
    if (!path) Error(value, why);
    return path;
  }

  // Null means that the reason has been reported. The template's own errors are copied into this
  // file's list before the error about its use.
  std::shared_ptr<const ContentTemplate> LoadTemplateFile(const json& value, std::string_view assetPath) {
    const std::optional<std::string> path = Normalize(value, assetPath);
    if (!path) return nullptr;
    std::string failure;
    Loaded<ContentTemplate> loaded = source_.UseTemplate(*path, failure);
    if (!loaded.value) {
      errors_.insert(errors_.end(), loaded.errors.begin(), loaded.errors.end());
      Error(value, "template '" + *path + "' " + failure);
    }
    return loaded.value;
  }

  // Reads `node[key]` into `out` when present, reporting under the field `key`.
  template <class V>
  void ReadKey(const json& node, const char* key, V& out) {
    const auto found = node.find(key);
    // An absent key leaves `out` untouched, which is how defaults and the values copied from a
    // template survive.
    if (found == node.end()) return;
    site_.field = key;
    ReadValue(*found, *this, out);
    site_.field.clear();
  }

  // --- Objects --------------------------------------------------------------------------------------------

  int AddObject(const json& node, int parent) {
    // Returns the index of the new object, or -1 when it was reported and left out. The place
    // starts at the parent, because the object's own name is not known yet.
    site_ = {parent < 0 ? std::string() : paths_[static_cast<std::size_t>(parent)], "", ""};
    if (objects_.size() >= kMaxObjects) {
      // Reported once here, not again for every further object.
      if (!tooManyObjects_) Error(node, "more than " + std::to_string(kMaxObjects) + " objects");
      tooManyObjects_ = true;
      return -1;
    }
    if (!node.is_object()) {
      Error(node, "an object must be a JSON object, found " + Shown(node));
      return -1;
    }
    return node.contains("template") ? AddInstance(node, parent) : AddPlainObject(node, parent);
  }

  // Keeps objects_ and paths_ the same length, so that one index serves both.
  int Append(ObjectDescription object, std::string path) {
    objects_.push_back(std::move(object));
    paths_.push_back(std::move(path));
    return static_cast<int>(objects_.size()) - 1;
  }

  int AddPlainObject(const json& node, int parent) {
    const json* name = RequiredString(node, "name", *this);
    // An object without a usable name is dropped together with its children, which would have no
    // path.
    if (!name) return -1;
    const std::string path = Join(site_.objectPath, name->get<std::string>());
    site_ = {path, "", ""};
    OnlyKeys(node, {"name", "tag", "layer", "active", "transform", "components", "children"}, *this);
    ObjectDescription object;
    object.name = name->get<std::string>();
    object.parent = parent;
    ReadObjectKeys(node, object);
    // The object is appended before its children are read, which gives them their parent's index
    // and keeps parents ahead of children in the list.
    const int index = Append(std::move(object), path);
    pending_.push_back({&node, index, false, 0});
    AddChildren(node, index);
    return index;
  }

  int AddInstance(const json& node, int parent) {
    const std::string parentPath = site_.objectPath;
    std::string name;
    // The name is optional for an instance. It is read before the template is loaded so that
    // loading errors already show the instance's path.
    if (const auto authored = node.find("name"); authored != node.end()) {
      site_.field = "name";
      const bool named = ReadValue(*authored, *this, name);
      site_.field.clear();
      if (!named) return -1;
      site_.objectPath = Join(parentPath, name);
    }
    const json& templatePath = node.at("template");
    site_.field = "template";
    std::shared_ptr<const ContentTemplate> source;
    if (!templatePath.is_string()) {
      Error(templatePath, "expected the asset path of a template, found " + Shown(templatePath));
    } else {
      source = LoadTemplateFile(templatePath, templatePath.get_ref<const std::string&>());
    }
    site_.field.clear();
    if (!source) return -1;
    const std::vector<ObjectDescription>& copied = source->Description().objects;
    // The whole template is counted before anything is copied: with 99,990 objects present, one of
    // 10 still fits and one of 11 is refused.
    if (objects_.size() + copied.size() > kMaxObjects) {
      tooManyObjects_ = true;
      Error(node, "more than " + std::to_string(kMaxObjects) + " objects");
      return -1;
    }

    // An empty name in the file has the same effect as none: the template's root name is used.
    if (name.empty()) name = source->Name();
    const std::string path = Join(parentPath, name);
    site_ = {path, "", ""};
    OnlyKeys(node, {"template", "name", "tag", "layer", "active", "transform", "overrides", "children"}, *this);
    // Indexes inside the template count from 0 and have to be moved behind the objects already
    // present. With a base of 5, the template's object 2 under its object 1 becomes object 7 under
    // object 6, and a field's scopeBase of 0 becomes 5.
    const int base = static_cast<int>(objects_.size());
    for (std::size_t i = 0; i < copied.size(); ++i) {
      // Works on a copy, because the template is shared with its other users.
      ObjectDescription object = copied[i];
      object.parent = i == 0 ? parent : object.parent + base;
      for (ComponentDescription& component : object.components) {
        for (FieldAssignment& field : component.fields) field.scopeBase += base;
        component.line = document_.LineOf(node);
      }
      // Paths are rebuilt from the instance's name: "Enemy/Gun" of a template used as "Boss"
      // becomes "Boss/Gun". The parent's path is already there because parents are copied first.
      const std::string objectPath = i == 0 ? path : Join(paths_[static_cast<std::size_t>(object.parent)], object.name);
      Append(std::move(object), objectPath);
    }
    // This reference holds only until objects_ grows again, so it must not be used after
    // AddChildren.
    ObjectDescription& root = objects_[static_cast<std::size_t>(base)];
    root.name = name;
    ReadObjectKeys(node, root);
    // Records the number of objects copied, before children are added, so that overrides can tell
    // the template's objects from those written in this file.
    pending_.push_back({&node, base, true, copied.size()});
    AddChildren(node, base);
    return base;
  }

  // Tag, layer, active flag and transform; an instance keeps its template's values for the keys it leaves out.
  void ReadObjectKeys(const json& node, ObjectDescription& object) {
    ReadKey(node, "active", object.active);
    if (const auto tag = node.find("tag"); tag != node.end()) {
      site_.field = "tag";
      std::string name;
      if (ReadValue(*tag, *this, name)) {
        // "Untagged" is accepted without being listed in the manifest.
        if (name == "Untagged" || source_.IsKnownTag(name)) {
          object.tag = name;
        } else {
          Error(*tag, "unknown tag '" + name + "' (tags are listed in build.json)");
        }
      }
      site_.field.clear();
    }
    if (const auto layer = node.find("layer"); layer != node.end()) {
      site_.field = "layer";
      std::string name;
      if (ReadValue(*layer, *this, name)) {
        if (const std::optional<int> number = FindLayer(name)) {
          object.layer = *number;
        } else {
          Error(*layer, "unknown layer '" + name + "' (layers are named in build.json)");
        }
      }
      site_.field.clear();
    }
    if (const auto transform = node.find("transform"); transform != node.end()) {
      site_.field = "transform";
      if (transform->is_object()) {
        OnlyKeys(*transform, {"position", "rotation", "scale"}, *this);
        // ReadKey puts its own key in place of "transform", so a bad position is reported under
        // the field "position".
        ReadKey(*transform, "position", object.position);
        ReadKey(*transform, "rotation", object.rotation);
        ReadKey(*transform, "scale", object.scale);
      } else {
        Error(*transform, "expected an object with position, rotation and scale");
      }
      site_.field.clear();
    }
  }

  void AddChildren(const json& node, int index) {
    const auto children = node.find("children");
    if (children == node.end()) return;
    if (!children->is_array()) {
      // The place is set again because the caller's site_ may have been left at something else.
      site_ = {paths_[static_cast<std::size_t>(index)], "", ""};
      Report(*children, "children", "expected an array of objects");
      return;
    }
    // A child that fails does not stop its siblings. The parent is passed by index, since adding
    // objects can move objects_ in memory.
    for (const json& child : *children) AddObject(child, index);
  }

  // --- Values ---------------------------------------------------------------------------------------------

  void ReadValues() {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      const auto [entry, added] = byPath_.emplace(paths_[i], static_cast<int>(i));
      // Equal paths are no error by themselves; FindObject complains only when a reference names
      // one.
      if (!added) entry->second = kAmbiguous;
    }
    std::vector<PendingComponent> components;
    for (const PendingObject& pending : pending_) {
      // Instances are skipped because their components came with the copied template.
      if (!pending.instance) DeclareComponents(pending, components);
    }
    // Fields wait until all components are declared, so that a reference can name a component of
    // an object further down the file.
    for (const PendingComponent& component : components) ReadComponentFields(component);
    for (const PendingObject& pending : pending_) {
      if (pending.instance) ReadOverrides(pending);
    }
    // Sorting comes last because overrides can append fields that the template had not set.
    for (ObjectDescription& object : objects_) {
      for (ComponentDescription& component : object.components) SortByRegistration(component.fields);
    }
  }

  // The components of an object, so that references may name them before their fields are read.
  void DeclareComponents(const PendingObject& pending, std::vector<PendingComponent>& declared) {
    const auto list = pending.node->find("components");
    if (list == pending.node->end()) return;
    site_ = {paths_[static_cast<std::size_t>(pending.index)], "", ""};
    if (!list->is_array()) {
      Report(*list, "components", "expected an array of components");
      return;
    }
    for (const json& entry : *list) {
      // Keeps an entry without a valid type from being reported under the component before it.
      site_.component.clear();
      if (!entry.is_object()) {
        Report(entry, "components", "a component must be an object with a type, found " + Shown(entry));
        continue;
      }
      const json* typeName = RequiredString(entry, "type", *this);
      if (!typeName) continue;
      site_.component = typeName->get<std::string>();
      const ComponentType* type = GetRegistry().FindComponent(site_.component);
      if (!type) {
        Error(*typeName, "unknown component type '" + site_.component + "'");
        continue;
      }
      OnlyKeys(entry, {"type", "enabled", "fields"}, *this);
      ComponentDescription component{type, true, {}, document_.LineOf(entry)};
      ReadKey(entry, "enabled", component.enabled);
      auto& components = objects_[static_cast<std::size_t>(pending.index)].components;
      const auto fields = entry.find("fields");
      // The size before push_back is the position the new component is about to take.
      declared.push_back({pending.index, components.size(), fields == entry.end() ? nullptr : &*fields});
      components.push_back(std::move(component));
    }
  }

  void ReadComponentFields(const PendingComponent& pending) {
    if (!pending.fields) return;
    // The reference stays valid while the fields are read, because no objects or components are
    // added in this phase.
    ComponentDescription& component = objects_[static_cast<std::size_t>(pending.object)].components[pending.component];
    site_ = {paths_[static_cast<std::size_t>(pending.object)], component.type->Name(), ""};
    ReadFieldValues(*pending.fields, *component.type, component.fields);
  }

  // Field values of one record; a value given again replaces the one before (a template's, for overrides).
  void ReadFieldValues(const json& fields, const RecordType& type, std::vector<FieldAssignment>& into) {
    if (!fields.is_object()) {
      Report(fields, "fields", "expected an object of field values, found " + Shown(fields));
      return;
    }
    for (const auto& [name, value] : fields.items()) {
      const FieldBinding* field = type.FindField(name);
      // A wrong field name costs only that field; the remaining ones are still read.
      if (!field) {
        Report(value, name, "'" + type.Name() + "' has no field '" + name + "'");
        continue;
      }
      site_.field = name;
      std::shared_ptr<const PreparedValue> prepared = field->Prepare(value, *this);
      site_.field.clear();
      // A value that could not be prepared leaves an earlier one for the same field in place.
      if (!prepared) continue;
      // Each field appears at most once in the list. The new value gets a scopeBase of 0, also
      // when it overrides one copied from a template at base 5, because its references count from
      // the first object of the file being read.
      const auto same = std::find_if(into.begin(), into.end(), [field](const auto& a) { return a.field == field; });
      if (same != into.end()) {
        *same = {field, std::move(prepared), 0};
      } else {
        into.push_back({field, std::move(prepared), 0});
      }
    }
  }

  // "overrides": {"relative/path": {"ComponentType": {"Field": value}}}; "" is the instance's root.
  void ReadOverrides(const PendingObject& pending) {
    const auto overrides = pending.node->find("overrides");
    if (overrides == pending.node->end()) return;
    const std::string& instancePath = paths_[static_cast<std::size_t>(pending.index)];
    site_ = {instancePath, "", ""};
    if (!overrides->is_object()) {
      Report(*overrides, "overrides", "expected an object of object paths within the template");
      return;
    }
    for (const auto& [relative, components] : overrides->items()) {
      const int target = FindInInstance(pending, relative);
      // Set again for every path, since the round before left its target object and component
      // here.
      site_ = {instancePath, "", ""};
      if (target < 0) {
        Report(components, "overrides", "the template has no object '" + relative + "'");
        continue;
      }
      site_.objectPath = paths_[static_cast<std::size_t>(target)];
      if (!components.is_object()) {
        Report(components, "overrides", "expected an object of component types, found " + Shown(components));
        continue;
      }
      for (const auto& [typeName, fields] : components.items()) {
        site_.component = typeName;
        auto& list = objects_[static_cast<std::size_t>(target)].components;
        const std::string& wanted = typeName;
        // Overrides name a component by type only, so with several of one type the first is
        // changed.
        const auto component =
            std::find_if(list.begin(), list.end(), [&wanted](const auto& c) { return c.type->Name() == wanted; });
        if (component == list.end()) {
          Report(fields, "overrides", "the object has no component '" + typeName + "' to override");
          continue;
        }
        ReadFieldValues(fields, *component->type, component->fields);
      }
    }
  }

  int FindInInstance(const PendingObject& pending, const std::string& relative) const {
    if (relative.empty()) return pending.index;
    // Searches only the objects the template brought: an instance at index 5 with 3 of them covers
    // 5, 6 and 7. Children added in this file lie behind those and cannot be overridden. Of equal
    // paths the first one wins.
    const std::string wanted = Join(paths_[static_cast<std::size_t>(pending.index)], relative);
    const std::size_t first = static_cast<std::size_t>(pending.index);
    for (std::size_t i = first; i < first + pending.templateObjects; ++i) {
      if (paths_[i] == wanted) return static_cast<int>(i);
    }
    return -1;
  }

  static void SortByRegistration(std::vector<FieldAssignment>& fields) {
    std::stable_sort(fields.begin(), fields.end(), [](const FieldAssignment& a, const FieldAssignment& b) {
      // Order() comes from the field's binding, so the result does not depend on the order of keys
      // in the file.
      return a.field->Order() < b.field->Order();
    });
  }

  ContentSource& source_;
  std::string file_;
  const JsonDocument& document_;
  std::vector<ContentError> errors_;
  Site site_;
  // Lengths of site_.field before each part now entered, innermost last.
  std::vector<std::size_t> fieldPartStarts_;
  bool readingDataAsset_ = false;
  bool tooManyObjects_ = false;
  std::vector<ObjectDescription> objects_;
  std::vector<std::string> paths_;
  // Filled once by ReadValues, when no more objects are added.
  std::unordered_map<std::string, int> byPath_;
  std::vector<PendingObject> pending_;
};

// The common frame of the three readers: it runs `read` on a fresh FileReader and hands back
// either a shared constant value or errors, never both and never neither.
template <class T, class Read>
Loaded<T> ReadWith(ContentSource& source, const std::string& file, const JsonDocument& document, Read read) {
  FileReader reader(source, file, document);
  auto value = read(reader);
  Loaded<T> loaded;
  // Taken after `read` has run, since that is what fills the list.
  loaded.errors = reader.TakeErrors();
  if (value && loaded.errors.empty()) loaded.value = std::make_shared<const T>(std::move(*value));
  // A file that fails without saying why would leave its user guessing.
  if (!loaded.value && loaded.errors.empty()) loaded.errors.push_back({file, 0, "", "", "", "could not be read"});
  return loaded;
}

}  // namespace

Loaded<HierarchyDescription> ReadSceneFile(ContentSource& source, const std::string& file,
                                           const JsonDocument& document) {
  return ReadWith<HierarchyDescription>(source, file, document, [](FileReader& reader) { return reader.ReadScene(); });
}

Loaded<ContentTemplate> ReadTemplateFile(ContentSource& source, const std::string& file, const JsonDocument& document) {
  return ReadWith<ContentTemplate>(source, file, document, [&file](FileReader& reader) {
    std::optional<HierarchyDescription> description = reader.ReadTemplate();
    // Building the template in place moves the description in; a missing description is passed on
    // as no value, and ReadWith then returns the errors.
    return description ? std::optional<ContentTemplate>(std::in_place, file, std::move(*description)) : std::nullopt;
  });
}

Loaded<DataAsset> ReadDataAssetFile(ContentSource& source, const std::string& file, const JsonDocument& document) {
  return ReadWith<DataAsset>(source, file, document, [](FileReader& reader) { return reader.ReadDataAsset(); });
}

}  // namespace engine::content
