#include "engine/content/json_document.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine::content {
namespace {

// Line numbers of byte offsets, from the offsets of the text's line breaks.
class LineTable {
 public:
  explicit LineTable(std::string_view text) : text_(text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') breaks_.push_back(i);
    }
  }

  // The line of the last character before `end` that is not white space: the parser reads one character past a
  // number, which may already be the next line's break.
  int LineBefore(std::size_t end) const {
    std::size_t i = std::min(end, text_.size());
    while (i > 0 && IsSpace(text_[i - 1])) --i;
    const std::size_t offset = i > 0 ? i - 1 : 0;
    return 1 + static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin());
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  std::string_view text_;
  std::vector<std::size_t> breaks_;
};

// Reads the text for the parser and counts how much of it has been read.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* position, const char* begin, std::size_t* consumed)
      : position_(position), begin_(begin), consumed_(consumed) {}

  reference operator*() const { return *position_; }
  CountingIterator& operator++() {
    ++position_;
    *consumed_ = static_cast<std::size_t>(position_ - begin_);
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return position_ == other.position_; }

 private:
  const char* position_;
  const char* begin_;
  std::size_t* consumed_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string WithoutLibraryPrefix(const std::string& what) {
  const std::size_t column = what.find(", column ");
  if (column == std::string::npos) return what;
  const std::size_t colon = what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

// Builds the tree as the parser reports values. Members of an object sit in map nodes, which never move, so their
// lines are recorded at once; elements of an array may move while the array grows, so their lines are recorded
// when the array is complete.
class JsonDocument::Builder {
 public:
  using json = nlohmann::json;

  Builder(JsonDocument& document, const LineTable& lines, const std::size_t& consumed)
      : document_(document), lines_(lines), consumed_(consumed) {}

  bool null() { return Place(json(nullptr)) != nullptr; }
  bool boolean(bool value) { return Place(json(value)) != nullptr; }
  bool number_integer(json::number_integer_t value) { return Place(json(value)) != nullptr; }
  bool number_unsigned(json::number_unsigned_t value) { return Place(json(value)) != nullptr; }
  bool number_float(json::number_float_t value, const std::string&) { return Place(json(value)) != nullptr; }
  bool string(std::string& value) { return Place(json(std::move(value))) != nullptr; }
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    key_ = std::move(name);
    keyLine_ = CurrentLine();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    error_ = {lines_.LineBefore(position), WithoutLibraryPrefix(error.what())};
    return false;
  }

  const JsonSyntaxError& Error() const { return error_; }

 private:
  struct OpenContainer {
    json* container;
    std::vector<int> elementLines;  // arrays only
  };

  int CurrentLine() const { return lines_.LineBefore(consumed_); }

  json* Place(json value) {
    if (open_.empty()) {
      document_.root_ = std::move(value);
      document_.lines_[&document_.root_] = CurrentLine();
      return &document_.root_;
    }
    OpenContainer& parent = open_.back();
    if (parent.container->is_array()) {
      parent.container->push_back(std::move(value));
      parent.elementLines.push_back(CurrentLine());
      return &parent.container->back();
    }
    if (parent.container->contains(key_)) {
      // The parser would keep the last value; a value silently ignored is worse than an error.
      error_ = {keyLine_, "key '" + key_ + "' appears twice in one object"};
      return nullptr;
    }
    json& member = (*parent.container)[key_];
    member = std::move(value);
    document_.lines_[&member] = keyLine_;
    return &member;
  }

  bool Open(json container) {
    if (open_.size() >= kMaxDepth) {
      error_ = {CurrentLine(), "nested deeper than " + std::to_string(kMaxDepth) + " levels"};
      return false;
    }
    json* placed = Place(std::move(container));
    if (!placed) return false;
    open_.push_back({placed, {}});
    return true;
  }

  bool Close() {
    OpenContainer closed = std::move(open_.back());
    open_.pop_back();
    if (closed.container->is_array()) {
      for (std::size_t i = 0; i < closed.elementLines.size(); ++i) {
        document_.lines_[&(*closed.container)[i]] = closed.elementLines[i];
      }
    }
    return true;
  }

  JsonDocument& document_;
  const LineTable& lines_;
  const std::size_t& consumed_;
  std::vector<OpenContainer> open_;
  std::string key_;
  int keyLine_ = 0;
  JsonSyntaxError error_;
};

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, JsonSyntaxError& error) {
  std::unique_ptr<JsonDocument> document(new JsonDocument());
  const LineTable lines(text);
  std::size_t consumed = 0;
  Builder builder(*document, lines, consumed);
  const char* begin = text.data();
  const bool parsed = nlohmann::json::sax_parse(CountingIterator(begin, begin, &consumed),
                                                CountingIterator(begin + text.size(), begin, &consumed), &builder);
  if (!parsed) {
    error = builder.Error();
    if (error.message.empty()) error = {lines.LineBefore(consumed), "not valid JSON"};
    return nullptr;
  }
  return document;
}

int JsonDocument::LineOf(const nlohmann::json& value) const {
  const auto found = lines_.find(&value);
  return found == lines_.end() ? 0 : found->second;
}

}  // namespace engine::content
