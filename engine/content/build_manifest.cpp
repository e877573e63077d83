/*
 * Turns the build manifest file into a BuildManifest and gathers its problems on the way. An
 * unreadable file or a JSON syntax error ends the work with one error and an empty manifest.
 * Otherwise ManifestReader goes through the top-level keys, and each section reports and skips its
 * bad entries so that the rest is still read.
 */
#include "engine/content/build_manifest.h"

#include <algorithm>
#include <memory>

#include "engine/content/json_document.h"
#include "engine/scene/layers.h"

namespace engine::content {
namespace {

class ManifestReader {
 public:
  // Keeps references only, so the root, the document and the error list must outlive the reader.
  ManifestReader(const AssetRoot& root, const JsonDocument& document, std::vector<ContentError>& errors)
      : root_(root), document_(document), errors_(errors) {}

  BuildManifest Read() {
    const nlohmann::json& top = document_.Root();
    if (!top.is_object()) {
      Error(top, "", "the build manifest must be a JSON object");
      return {};
    }
    for (const auto& [key, value] : top.items()) {
      if (key == "scenes") {
        ReadScenes(value);
      } else if (key == "layers") {
        ReadLayers(value);
      } else if (key == "tags") {
        ReadTags(value);
      } else {
        Error(value, key, "unknown key '" + key + "'");
      }
    }
    if (!top.contains("scenes")) Error(top, "scenes", "missing 'scenes'");
    // Moves the result out, so Read gives a full manifest only once per reader.
    return std::move(manifest_);
  }

 private:
  void ReadScenes(const nlohmann::json& value) {
    if (!value.is_array()) return Error(value, "scenes", "expected an array of scene asset paths");
    for (std::size_t index = 0; index < value.size(); ++index) {
      const nlohmann::json& entry = value[index];
      const std::string where = "build index " + std::to_string(index) + ": ";
      if (!entry.is_string()) {
        Error(entry, "scenes", where + "expected an asset path");
        // An empty path holds the place of a bad entry, because a scene's position is its build
        // index: if entry 1 is not a string, entry 2 still lands at index 2. A path that Normalize
        // refuses is kept as an empty one below for the same reason.
        manifest_.scenes.emplace_back();
        continue;
      }
      std::string why;
      const std::optional<std::string> path = root_.Normalize(entry.get_ref<const std::string&>(), why);
      if (!path) Error(entry, "scenes", where + why);
      manifest_.scenes.push_back(path.value_or(""));
    }
  }

  void ReadLayers(const nlohmann::json& value) {
    if (!value.is_object()) return Error(value, "layers", "expected an object of layer names and numbers");
    for (const auto& [name, layer] : value.items()) {
      // The type test comes first because get would throw on a string. An unsigned value too large
      // for int64 turns negative in the conversion and is refused by the range test too.
      if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 || layer.get<std::int64_t>() >= Layers::kCount) {
        Error(layer, "layers", "layer '" + name + "' must be a number from 0 to 31");
        continue;
      }
      const int number = layer.get<int>();
      // Only layers accepted so far are compared, so of two names for layer 8 the first one
      // visited keeps it and the second is reported.
      const bool taken = std::any_of(manifest_.layers.begin(), manifest_.layers.end(),
                                     [number](const auto& named) { return named.second == number; });
      if (taken || name.empty()) {
        Error(layer, "layers",
              name.empty() ? "a layer name is empty" : "layer " + std::to_string(number) + " is named twice");
        continue;
      }
      manifest_.layers.emplace_back(name, number);
    }
  }

  void ReadTags(const nlohmann::json& value) {
    if (!value.is_array()) return Error(value, "tags", "expected an array of tag names");
    for (const nlohmann::json& tag : value) {
      if (!tag.is_string() || tag.get_ref<const std::string&>().empty()) {
        Error(tag, "tags", "a tag must be a non-empty string");
        continue;
      }
      manifest_.tags.push_back(tag.get<std::string>());
    }
  }

  void Error(const nlohmann::json& value, const std::string& field, const std::string& message) {
    // The object path and component stay empty because a manifest has neither.
    errors_.push_back({BuildManifest::kFile, document_.LineOf(value), "", "", field, message});
  }

  const AssetRoot& root_;
  const JsonDocument& document_;
  std::vector<ContentError>& errors_;
  BuildManifest manifest_;
};

}  // namespace

BuildManifest ReadBuildManifest(const AssetRoot& root, std::vector<ContentError>& errors) {
  const std::optional<std::string> text = root.Read(BuildManifest::kFile);
  if (!text) {
    errors.push_back(
        {BuildManifest::kFile, 0, "", "", "", "cannot read the build manifest in " + root.Folder().string()});
    return {};
  }
  JsonSyntaxError syntax;
  const std::unique_ptr<JsonDocument> document = JsonDocument::Parse(*text, syntax);
  if (!document) {
    errors.push_back({BuildManifest::kFile, syntax.line, "", "", "", syntax.message});
    return {};
  }
  // The errors are already in the caller's list when the manifest is returned, so a partial
  // manifest can be told from a complete one only by that list.
  return ManifestReader(root, *document, errors).Read();
}

}  // namespace engine::content
