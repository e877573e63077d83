#pragma once

#include <memory>
#include <vector>

#include "engine/content/content_error.h"

namespace engine::content {

class DataAssetType;

// The outcome of reading a content file: the value when the file is sound, else the errors (a file with any error
// gives no value).
template <class T>
struct Loaded {
  std::shared_ptr<const T> value;
  std::vector<ContentError> errors;
};

// A data asset's record, as its registered type.
struct DataAsset {
  const DataAssetType* type = nullptr;
  std::shared_ptr<const void> record;
};

}  // namespace engine::content
