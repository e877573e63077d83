#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

// Values by key, each with a cost (bytes, say); when the costs add up to more than the budget, the least
// recently used values go until they fit again. The newest value always stays, even when it alone is over.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t budget) : budget_(budget) {}

  // Marks the value as just used.
  Value* Find(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->value;
  }

  Value& Insert(const Key& key, Value value, std::size_t cost) {
    if (const auto found = index_.find(key); found != index_.end()) Erase(found->second);
    entries_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, entries_.begin());
    total_ += cost;
    while (total_ > budget_ && entries_.size() > 1) Erase(std::prev(entries_.end()));
    return entries_.front().value;
  }

  std::size_t Size() const { return entries_.size(); }
  std::size_t TotalCost() const { return total_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };
  using Iterator = typename std::list<Entry>::iterator;

  void Erase(Iterator entry) {
    total_ -= entry->cost;
    index_.erase(entry->key);
    entries_.erase(entry);
  }

  std::size_t budget_;
  std::size_t total_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, Iterator, Hash> index_;
};

}  // namespace engine
