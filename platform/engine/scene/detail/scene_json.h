#pragma once
// A compact, read-only JSON tree for scene files. simdjson reads the text where the build has
// it, and nlohmann-json's SAX parser what simdjson refuses (and everything, in a build without
// it), so the SAX parser decides what is valid and words every error. The values land in three
// flat arrays instead of a tree of heap nodes, which makes freeing a large scene nearly free.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonDocument;

// A value inside a JsonDocument; cheap to copy. A default-constructed one is "missing".
class JsonValue {
public:
    enum class Kind : uint8_t { Missing, Null, Bool, Int, Float, String, Array, Object };

    JsonValue() = default;
    Kind kind() const;
    explicit operator bool() const { return doc_ != nullptr; } // present (null included)

    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
    bool isInteger() const { return kind() == Kind::Int; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const;
    double asNumber() const;
    long long asInteger() const; // integers only
    std::string_view asString() const;

    // Arrays and objects: the element count and the i-th element (or member value).
    size_t size() const;
    JsonValue operator[](size_t i) const;
    // Objects: the i-th member's key, and the value of a key (missing when absent).
    std::string_view keyAt(size_t i) const;
    JsonValue find(std::string_view key) const;

    // The value as compact JSON text, for messages.
    std::string dump() const;

    bool operator==(const JsonValue& other) const { return doc_ == other.doc_ && index_ == other.index_; }

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument* doc, uint32_t index) : doc_(doc), index_(index) {}
    const JsonDocument* doc_ = nullptr;
    uint32_t index_ = 0;
};

class JsonDocument {
public:
    // Parses `text`. On failure returns false; `error` is the parser's message and `byte` the
    // 1-based offset where it stopped. `fast`: simdjson first, where the build has it (off, the
    // SAX parser alone, which gives the same document: for tests that compare the two).
    bool parse(std::string_view text, std::string& error, size_t& byte, bool fast = true);
    JsonValue root() const;

private:
    friend class JsonValue;
    friend struct JsonSaxBuilder;
    friend struct JsonDomReader;
    // simdjson's read of the text; false when it refuses it or is not in the build.
    bool parseFast(std::string_view text);
    void clear();
    struct Node {
        JsonValue::Kind kind;
        uint32_t first = 0; // containers: first link; strings: offset in text_
        uint32_t count = 0; // containers: element count; strings: length
        union {
            double number;
            long long integer;
            bool flag;
        };
    };
    struct Link {
        uint32_t node;
        uint32_t keyOffset, keyLength; // object members only
    };
    std::vector<Node> nodes_;
    std::vector<Link> links_;
    std::string text_; // keys and string values, one after another
};

// The accessors are inline: building a large scene calls them a few million times.
inline JsonValue::Kind JsonValue::kind() const {
    return doc_ ? doc_->nodes_[index_].kind : Kind::Missing;
}
inline size_t JsonValue::size() const {
    if (!doc_) return 0;
    const auto& n = doc_->nodes_[index_];
    return n.kind == Kind::Array || n.kind == Kind::Object ? n.count : 0;
}
inline JsonValue JsonValue::operator[](size_t i) const {
    if (i >= size()) return {};
    return JsonValue(doc_, doc_->links_[doc_->nodes_[index_].first + i].node);
}
inline std::string_view JsonValue::keyAt(size_t i) const {
    if (kind() != Kind::Object || i >= size()) return {};
    const auto& link = doc_->links_[doc_->nodes_[index_].first + i];
    return std::string_view(doc_->text_).substr(link.keyOffset, link.keyLength);
}
inline JsonValue JsonValue::find(std::string_view key) const {
    if (kind() != Kind::Object) return {};
    const auto& n = doc_->nodes_[index_];
    for (uint32_t i = 0; i < n.count; ++i) {
        const auto& link = doc_->links_[n.first + i];
        if (std::string_view(doc_->text_).substr(link.keyOffset, link.keyLength) == key)
            return JsonValue(doc_, link.node);
    }
    return {};
}

} // namespace engine
