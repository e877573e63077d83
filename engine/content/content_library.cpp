#include "engine/content/content_library.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/content/file_reader.h"
#include "engine/content/json_document.h"
#include "engine/content/unset_references.h"
#include "engine/scene/layers.h"

namespace engine::content {
namespace {

template <class T>
struct Entry {
  Loaded<T> loaded;
  bool missing = false;
};

template <class T>
using EntryMap = std::map<std::string, Entry<T>, std::less<>>;

// Every .json file below `folder` of the assets, by asset path, sorted.
std::vector<std::string> JsonFilesBelow(const AssetRoot& root, const std::string& folder) {
  std::vector<std::string> files;
  std::error_code failed;
  const std::filesystem::path start = root.FileOf(folder);
  if (!std::filesystem::is_directory(start, failed)) return files;
  for (auto it = std::filesystem::recursive_directory_iterator(start, failed);
       !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed)) {
    if (it->path().extension() == ".json" && !it->is_directory(failed)) {
      files.push_back(it->path().lexically_relative(root.Folder()).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// The caches and the files being read. One mutex guards all of it: a public call holds it for the whole read,
// nested reads (templates and data assets used by a file) happen under it on the same thread.
class ContentLibrary::Cache final : public ContentSource {
 public:
  Cache(const Registry& registry, const std::filesystem::path& folder) : registry_(registry), root_(folder) {
    manifest_ = ReadBuildManifest(root_, manifestErrors_);
    for (const auto& [name, layer] : manifest_.layers) layers_.SetName(layer, name);
  }

  const Registry& GetRegistry() const override { return registry_; }
  const AssetRoot& Root() const override { return root_; }
  const Layers& LayerNames() const override { return layers_; }
  bool IsKnownTag(std::string_view tag) const override {
    return std::find(manifest_.tags.begin(), manifest_.tags.end(), tag) != manifest_.tags.end();
  }

  Loaded<ContentTemplate> UseTemplate(const std::string& path, std::string& failure) override {
    return Nested(Load(templates_, path, ReadTemplateFile), failure);
  }
  Loaded<DataAsset> UseDataAsset(const std::string& path, std::string& failure) override {
    return Nested(Load(dataAssets_, path, ReadDataAssetFile), failure);
  }

  template <class T, class Read>
  Loaded<T> LoadPublic(EntryMap<T>& cache, std::string_view assetPath, Read read) {
    std::lock_guard lock(mutex_);
    std::string why;
    const std::optional<std::string> path = root_.Normalize(assetPath, why);
    if (!path) return {nullptr, {{std::string(assetPath), 0, "", "", "", why}}};
    return Load(cache, *path, read)->loaded;  // never a cycle: nothing is being read
  }

  Loaded<HierarchyDescription> Parse(const std::string& path, std::string_view text) {
    std::lock_guard lock(mutex_);
    return ReadText<HierarchyDescription>(path, text, ReadSceneFile);
  }

  const BuildManifest& Manifest() const { return manifest_; }
  const std::vector<ContentError>& ManifestErrors() const { return manifestErrors_; }

  EntryMap<HierarchyDescription> scenes_;
  EntryMap<ContentTemplate> templates_;
  EntryMap<content::DataAsset> dataAssets_;

  // Every scene and template read so far: sound files can still leave required references unset.
  std::vector<ContentError> UnsetRequiredReferences() {
    std::lock_guard lock(mutex_);
    std::vector<ContentError> errors;
    const auto add = [&errors](std::vector<ContentError> found) {
      errors.insert(errors.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    };
    for (const auto& [path, entry] : scenes_) {
      if (entry.loaded.value) add(FindUnsetRequiredReferences(path, *entry.loaded.value));
    }
    for (const auto& [path, entry] : templates_) {
      if (entry.loaded.value) add(FindUnsetRequiredReferences(path, entry.loaded.value->Description()));
    }
    return errors;
  }

 private:
  // Marks a file as being read for as long as it lives, to catch files that use themselves.
  class Reading {
   public:
    Reading(std::vector<std::string>& stack, const std::string& path) : stack_(stack) { stack_.push_back(path); }
    ~Reading() { stack_.pop_back(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    std::vector<std::string>& stack_;
  };

  template <class T, class Read>
  Loaded<T> ReadText(const std::string& path, std::string_view text, Read read) {
    JsonSyntaxError syntax;
    const std::unique_ptr<JsonDocument> document = JsonDocument::Parse(text, syntax);
    if (!document) return {nullptr, {{path, syntax.line, "", "", "", syntax.message}}};
    return read(*this, path, *document);
  }

  // Nullopt while the file is being read further up (a cycle). A file that cannot be read is not kept, so that
  // made-up paths cannot fill the cache.
  template <class T, class Read>
  std::optional<Entry<T>> Load(EntryMap<T>& cache, const std::string& path, Read read) {
    if (const auto found = cache.find(path); found != cache.end()) return found->second;
    if (std::find(reading_.begin(), reading_.end(), path) != reading_.end()) return std::nullopt;
    const std::optional<std::string> text = root_.Read(path);
    if (!text) return Entry<T>{{nullptr, {{path, 0, "", "", "", "cannot read the file"}}}, true};
    Entry<T> entry;
    {
      const Reading reading(reading_, path);
      entry.loaded = ReadText<T>(path, *text, read);
    }
    return cache.emplace(path, std::move(entry)).first->second;
  }

  // For a file used by another: a missing file or a cycle is the user's one error; a broken file brings its own.
  template <class T>
  static Loaded<T> Nested(std::optional<Entry<T>> entry, std::string& failure) {
    if (!entry) {
      failure = "refers back to a file that uses it";
      return {};
    }
    if (entry->missing) {
      failure = "cannot be read (is the path right?)";
      return {};
    }
    if (!entry->loaded.value) failure = "has errors";
    return std::move(entry->loaded);
  }

  const Registry& registry_;
  AssetRoot root_;
  BuildManifest manifest_;
  std::vector<ContentError> manifestErrors_;
  Layers layers_;
  std::mutex mutex_;
  std::vector<std::string> reading_;
};

ContentLibrary::ContentLibrary(const Registry& registry, const std::filesystem::path& assetsFolder)
    : cache_(std::make_unique<Cache>(registry, assetsFolder)) {}

ContentLibrary::~ContentLibrary() = default;

const Registry& ContentLibrary::GetRegistry() const { return cache_->GetRegistry(); }
const AssetRoot& ContentLibrary::Root() const { return cache_->Root(); }
const BuildManifest& ContentLibrary::Manifest() const { return cache_->Manifest(); }
const std::vector<ContentError>& ContentLibrary::ManifestErrors() const { return cache_->ManifestErrors(); }
const Layers& ContentLibrary::LayerNames() const { return cache_->LayerNames(); }

Loaded<HierarchyDescription> ContentLibrary::LoadScene(std::string_view assetPath) {
  return cache_->LoadPublic(cache_->scenes_, assetPath, ReadSceneFile);
}

Loaded<ContentTemplate> ContentLibrary::LoadTemplate(std::string_view assetPath) {
  return cache_->LoadPublic(cache_->templates_, assetPath, ReadTemplateFile);
}

Loaded<DataAsset> ContentLibrary::LoadDataAsset(std::string_view assetPath) {
  return cache_->LoadPublic(cache_->dataAssets_, assetPath, ReadDataAssetFile);
}

Loaded<HierarchyDescription> ContentLibrary::ParseScene(const std::string& assetPath, std::string_view text) {
  return cache_->Parse(assetPath, text);
}

std::vector<ContentError> ContentLibrary::Validate() {
  std::vector<ContentError> errors = ManifestErrors();
  const auto add = [&errors](const std::vector<ContentError>& found) {
    for (const ContentError& error : found) {
      if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(error);
    }
  };
  for (const std::string& scene : Manifest().scenes) {
    if (!scene.empty()) add(LoadScene(scene).errors);
  }
  for (const std::string& file : JsonFilesBelow(Root(), "templates")) add(LoadTemplate(file).errors);
  for (const std::string& file : JsonFilesBelow(Root(), "data")) add(LoadDataAsset(file).errors);
  // Templates read along the way are checked too, also those that only pools and data assets name from outside
  // templates/.
  add(cache_->UnsetRequiredReferences());
  return errors;
}

}  // namespace engine::content
