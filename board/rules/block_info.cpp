/*
 * Writes a holder block as one line of JSON and reads it back. FromJson lets RecordReader collect
 * the members into a map, then picks the ones it knows by name and kind, so their order does not
 * matter and extra members do no harm. The reader moves a single position forward through the
 * text, and a failure at any depth makes the whole record read as nothing.
 */
#include "board/rules/block_info.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <map>
#include <variant>

namespace {
// A reader for the one flat record the session stores: an object whose
// members are numbers, texts or lists of texts. Anything else inside it is
// passed over; text that is not such an object reads as nothing.
class RecordReader {
 public:
  using Value = std::variant<std::monostate, long long, std::string, std::vector<std::string>>;

  // Keeps a reference, so the text must outlive the reader.
  explicit RecordReader(const std::string& text) : text(text) {}

  std::optional<std::map<std::string, Value>> Object() {
    std::map<std::string, Value> members;
    if (!Take('{')) return std::nullopt;
    if (Take('}')) return AtEnd() ? std::optional(members) : std::nullopt;
    do {
      std::optional<std::string> name = String();
      if (!name || !Take(':')) return std::nullopt;
      std::optional<Value> value = Member();
      if (!value) return std::nullopt;
      // If a name comes twice, the later value wins.
      members[*name] = std::move(*value);
    } while (Take(','));
    // Text after the closing brace spoils the record. So does a comma before it, since a name must
    // follow each comma.
    if (!Take('}') || !AtEnd()) return std::nullopt;
    return members;
  }

 private:
  void SkipSpace() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  // Moves past the character only when it matches, so a failed Take can be followed by a try for
  // another one. Leading space is skipped either way.
  bool Take(char c) {
    SkipSpace();
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
  }
  bool AtEnd() {
    SkipSpace();
    return at == text.size();
  }
  bool Peek(char c) {
    SkipSpace();
    return at < text.size() && text[at] == c;
  }

  std::optional<std::string> String() {
    if (!Take('"')) return std::nullopt;
    std::string out;
    // Reads the characters directly, without Take or Peek, because those would drop the spaces
    // inside a text.
    while (at < text.size() && text[at] != '"') {
      char c = text[at++];
      if (c == '\\') {
        if (at >= text.size()) return std::nullopt;
        char escaped = text[at++];
        if (escaped == 'u') {
          // The templates' names are plain ASCII; an escaped code point is kept as a mark.
          if (at + 4 > text.size()) return std::nullopt;
          at += 4;
          c = '?';
        } else {
          // An escape not listed stands for its own character, which covers the quote, the
          // backslash and the slash.
          c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped == 'b' ? '\b'
              : escaped == 'f' ? '\f' : escaped;
        }
      }
      out += c;
    }
    if (at >= text.size()) return std::nullopt;
    ++at;
    return out;
  }

  // A number, true, false or null as one run of their characters.
  std::optional<Value> Scalar() {
    SkipSpace();
    size_t start = at;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-' ||
                                text[at] == '+' || text[at] == '.'))
      ++at;
    std::string word = text.substr(start, at - start);
    if (word.empty()) return std::nullopt;
    // An empty Value means present but of no use here; nullopt means that the text is broken.
    if (word == "true" || word == "false" || word == "null") return Value{};
    long long integer = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), integer);
    // The whole word must be used up: for 1.5 the integer parse stops at the point, and the word
    // goes on to strtod.
    if (error == std::errc() && end == word.data() + word.size()) return Value{integer};
    // Not every standard library parses floating point with from_chars (the page's does not).
    char* realEnd = nullptr;
    std::strtod(word.c_str(), &realEnd);
    // Reals, and integers too large for long long, are valid but hold no integer, so FromJson
    // treats such a member like a missing one.
    if (realEnd == word.c_str() + word.size()) return Value{};
    return std::nullopt;
  }

  // Any value, read only to pass over it.
  bool Skip() {
    if (Peek('"')) return String().has_value();
    if (Take('[')) {
      if (Take(']')) return true;
      do
        if (!Skip()) return false;
      while (Take(','));
      return Take(']');
    }
    if (Take('{')) {
      if (Take('}')) return true;
      do
        if (!String() || !Take(':') || !Skip()) return false;
      while (Take(','));
      return Take('}');
    }
    return Scalar().has_value();
  }

  std::optional<Value> Member() {
    // Peek and not Take, because String consumes the opening quote itself.
    if (Peek('"')) {
      std::optional<std::string> s = String();
      return s ? std::optional<Value>(Value{*s}) : std::nullopt;
    }
    if (Peek('[')) {
      Take('[');
      std::vector<std::string> texts;
      if (!Take(']')) {
        do {
          if (Peek('"')) {
            std::optional<std::string> s = String();
            if (!s) return std::nullopt;
            texts.push_back(*s);
          } else {
            // A member that is no text reads as an empty one.
            if (!Skip()) return std::nullopt;
            // Keeps the later texts in their places: ["l", 2, "1"] reads as "l", "", "1".
            texts.emplace_back();
          }
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
      }
      return Value{texts};
    }
    if (Peek('{')) return Skip() ? std::optional<Value>(Value{}) : std::nullopt;
    return Scalar();
  }

  const std::string& text;
  size_t at = 0;
};

// Escaping the quote and the backslash is enough for String to read the text back, as it takes
// other characters as they stand.
void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}
}  // namespace

std::string BlockInfo::ToJson() const {
  std::string out = "{\"type\":[";
  for (size_t i = 0; i < type.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, type[i]);
  }
  // A 2 by 2 box in colour 3 gives {"type":["box","2"],"totalBlocks":4,"colorID":3,"blockID":0}.
  out += "],\"totalBlocks\":" + std::to_string(totalBlocks) + ",\"colorID\":" + std::to_string(colorID) +
         ",\"blockID\":" + std::to_string(blockID) + "}";
  return out;
}

std::optional<BlockInfo> BlockInfo::FromJson(const std::string& text) {
  auto members = RecordReader(text).Object();
  if (!members) return std::nullopt;
  auto integer = [&](const char* name) -> std::optional<int> {
    auto it = members->find(name);
    if (it == members->end() || !std::holds_alternative<long long>(it->second)) return std::nullopt;
    long long value = std::get<long long>(it->second);
    // Checked while still a long long, as the cast below would change a value outside the int
    // range.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return int(value);
  };
  auto colorID = integer("colorID"), blockID = integer("blockID");
  // A record needs these two; a missing totalBlocks becomes 0, and a missing type keeps the two
  // empty texts of the default.
  if (!colorID || !blockID) return std::nullopt;
  BlockInfo info;
  info.colorID = *colorID;
  info.blockID = *blockID;
  info.totalBlocks = integer("totalBlocks").value_or(0);
  if (auto it = members->find("type"); it != members->end() && std::holds_alternative<std::vector<std::string>>(it->second))
    info.type = std::get<std::vector<std::string>>(it->second);
  return info;
}
