/*
 * Turns a description into live objects in phases: CreateNext runs until AllCreated, then
 * ApplyFields writes values, then ActivateRoots switches on roots that were held inactive. The
 * object and component lists run parallel to the description, so one index finds both an authored
 * entry and what was made from it. Entries are looked up through Ref at each use, because objects
 * may be destroyed between calls.
 */
#include "engine/content/instantiation.h"

#include "engine/runtime/engine.h"

namespace engine::content {
namespace {

// Object indices of one file's values, counted from where that file's objects begin.
class ScopedResolver final : public Resolver {
 public:
  ScopedResolver(const Instantiation& instantiation, int base) : instantiation_(instantiation), base_(base) {}

  SceneObject* Object(int index) const override { return instantiation_.ObjectAt(Global(index)); }
  Component* ComponentAt(const ComponentSlot& slot) const override {
    return instantiation_.ComponentAt(Global(slot.object), static_cast<std::size_t>(slot.component));
  }

 private:
  // With base 10, index 2 in the file means object 12 of the whole hierarchy. A negative sum
  // becomes a huge unsigned number, which the bounds checks in ObjectAt and ComponentAt turn into
  // null.
  std::size_t Global(int index) const { return static_cast<std::size_t>(base_ + index); }

  const Instantiation& instantiation_;
  int base_;
};

}  // namespace

Instantiation::Instantiation(Engine& engine, Scene& scene, const HierarchyDescription& description, Transform* parent,
                             bool holdRootsInactive)
    : engine_(engine),
      scene_(scene),
      description_(description),
      parent_(parent),
      parentOwner_(parent ? &parent->Owner() : nullptr),
      holdRootsInactive_(holdRootsInactive) {
  objects_.reserve(description.objects.size());
  components_.reserve(description.objects.size());
}

bool Instantiation::CreateNext() {
  // Created() doubles as the index of the next object, so this must not be called once AllCreated
  // is true.
  const ObjectDescription& authored = description_.objects[Created()];
  Transform* parent = parent_;
  // A parent must come earlier in the description: if object 3 names parent 5, ObjectAt(5) is
  // still null and creation stops.
  if (authored.parent >= 0) {
    SceneObject* owner = ObjectAt(static_cast<std::size_t>(authored.parent));
    parent = owner ? &owner->GetTransform() : nullptr;
  }
  // The raw parent_ is only tested for null here; parentOwner_ tells whether the outer parent
  // still exists.
  const bool parentLost = authored.parent >= 0 ? parent == nullptr : (parent_ && !parentOwner_);
  if (parentLost) return false;

  SceneObject& object = engine_.CreateObjectIn(scene_, authored.name, parent);
  const bool isRoot = authored.parent < 0;
  // Done before components are added, so they join a root that is already inactive.
  if (isRoot && holdRootsInactive_) object.SetActive(false);
  object.SetTag(authored.tag);
  object.SetLayer(authored.layer);
  Transform& transform = object.GetTransform();
  transform.SetLocalPosition(authored.position);
  transform.SetLocalRotation(authored.rotation);
  transform.SetLocalScale(authored.scale);

  // Added even for an object without components, to keep the indices aligned with objects_.
  std::vector<Ref<Component>>& made = components_.emplace_back();
  made.reserve(authored.components.size());
  for (const ComponentDescription& component : authored.components) {
    Component& added = component.type->AddTo(object);
    if (!component.enabled) added.SetEnabled(false);
    made.emplace_back(&added);
  }
  if (!authored.active) object.SetActive(false);
  objects_.emplace_back(&object);
  return true;
}

void Instantiation::ApplyFields() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const ObjectDescription& authored = description_.objects[i];
    for (std::size_t k = 0; k < authored.components.size(); ++k) {
      Component* component = components_[i][k].Get();
      if (!component) continue;
      const ComponentDescription& described = authored.components[k];
      void* record = described.type->RecordOf(*component);
      for (const FieldAssignment& assignment : described.fields) {
        // Each assignment carries its own scope base, since fields of one component may come from
        // different files.
        assignment.value->Apply(record, ScopedResolver(*this, assignment.scopeBase));
      }
    }
  }
}

void Instantiation::ActivateRoots() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const ObjectDescription& authored = description_.objects[i];
    // Children are left as CreateNext set them.
    if (authored.parent >= 0 || !authored.active) continue;
    if (SceneObject* root = objects_[i].Get()) root->SetActive(true);
  }
}

SceneObject* Instantiation::ObjectAt(std::size_t index) const {
  return index < objects_.size() ? objects_[index].Get() : nullptr;
}

Component* Instantiation::ComponentAt(std::size_t object, std::size_t component) const {
  if (object >= components_.size() || component >= components_[object].size()) return nullptr;
  return components_[object][component].Get();
}

}  // namespace engine::content
