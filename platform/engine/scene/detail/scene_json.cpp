/*
 * Parses JSON text into the flat arrays of a JsonDocument and reads values back out of them.
 * parse() tries parseFast() first and falls back to a SAX builder, whose callbacks append nodes,
 * links and text as the parser meets them. Both paths append a container's node after its
 * children, so the root is the last node. A JsonValue is an index into those arrays, so it is good
 * only while its document lives and is not parsed again.
 */
#include "engine/scene/detail/scene_json.h"

#include "engine/core/portable/float_chars.h"

#include <nlohmann/json.hpp>

namespace engine {

using Kind = JsonValue::Kind;
using Sax = nlohmann::json_sax<nlohmann::json>;

// Children arrive before their container ends; they wait in `pending` and move into the
// document's links, contiguous, when it does.
struct JsonSaxBuilder : Sax {
    JsonDocument& doc;
    // Links whose container is still open, outer containers first. An open container has its own
    // placeholder link here, just below its children.
    std::vector<JsonDocument::Link> pending;
    // For each open container, the position in `pending` of its first child; the innermost is
    // last.
    std::vector<size_t> starts;
    // The key read last, waiting for its value. Both are zero for array elements and the root,
    // which have no key.
    uint32_t keyOffset = 0, keyLength = 0;
    std::string error;
    size_t byte = 0;

    explicit JsonSaxBuilder(JsonDocument& d) : doc(d) {}

    bool add(JsonDocument::Node node) {
        doc.nodes_.push_back(node);
        pending.push_back({static_cast<uint32_t>(doc.nodes_.size() - 1), keyOffset, keyLength});
        keyOffset = keyLength = 0;
        return true;
    }
    JsonDocument::Node node(Kind kind) {
        JsonDocument::Node n{};
        n.kind = kind;
        // Makes `integer` the union's active member until a callback stores another one.
        n.integer = 0;
        return n;
    }
    uint32_t store(const std::string& s) {
        // An offset rather than a pointer, because text_ may move when it grows.
        const auto offset = static_cast<uint32_t>(doc.text_.size());
        doc.text_ += s;
        return offset;
    }

    bool null() override { return add(node(Kind::Null)); }
    bool boolean(bool v) override {
        auto n = node(Kind::Bool);
        n.flag = v;
        return add(n);
    }
    bool number_integer(number_integer_t v) override {
        auto n = node(Kind::Int);
        n.integer = v;
        return add(n);
    }
    bool number_unsigned(number_unsigned_t v) override {
        // Node has no unsigned form, so 9223372036854775808, one past INT64_MAX, becomes a Float
        // and may lose its low digits.
        if (v > static_cast<number_unsigned_t>(INT64_MAX)) return number_float(static_cast<double>(v), {});
        return number_integer(static_cast<number_integer_t>(v));
    }
    bool number_float(number_float_t v, const string_t&) override {
        auto n = node(Kind::Float);
        n.number = v;
        return add(n);
    }
    bool string(string_t& v) override {
        auto n = node(Kind::String);
        n.first = store(v);
        n.count = static_cast<uint32_t>(v.size());
        return add(n);
    }
    bool binary(binary_t&) override { return false; }
    bool key(string_t& k) override {
        keyOffset = store(k);
        keyLength = static_cast<uint32_t>(k.size());
        return true;
    }
    bool open() {
        // The container's own key waits with it.
        pending.push_back({UINT32_MAX, keyOffset, keyLength});
        // Cleared so that the first element of an array does not take the array's own key.
        keyOffset = keyLength = 0;
        starts.push_back(pending.size());
        return true;
    }
    // Moves the children's links into one block and fills in the container's placeholder. For
    // {"a":[1,2]}, `pending` holds the root, a, 1 and 2 when the array ends, and its start is 2.
    // Links 0 and 1 become the array's block, `pending` shrinks to two entries, and the array's
    // node 2 goes into the link of a. The object then ends with start 1, takes link 2 as its block
    // and becomes node 3, the root.
    bool close(Kind kind) {
        const size_t start = starts.back();
        starts.pop_back();
        auto n = node(kind);
        n.first = static_cast<uint32_t>(doc.links_.size());
        n.count = static_cast<uint32_t>(pending.size() - start);
        doc.links_.insert(doc.links_.end(), pending.begin() + static_cast<long>(start), pending.end());
        pending.resize(start);
        doc.nodes_.push_back(n);
        // After the resize the last entry is this container's placeholder, so the resize must come
        // first.
        pending.back().node = static_cast<uint32_t>(doc.nodes_.size() - 1);
        return true;
    }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(Kind::Object); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(Kind::Array); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = e.what();
        byte = position;
        // Stops the parser; sax_parse() then returns false and parse() passes the saved message
        // on.
        return false;
    }
};

void JsonDocument::clear() {
    nodes_.clear();
    links_.clear();
    text_.clear();
}

bool JsonDocument::parse(std::string_view text, std::string& error, size_t& byte, bool fast) {
    clear();
    // About one value per 8 bytes of a scene file; keys and strings take under half of it.
    nodes_.reserve(text.size() / 8);
    links_.reserve(text.size() / 8);
    text_.reserve(text.size() / 2);
    if (fast && parseFast(text)) return true;
    // Refused, or past what simdjson reads (an integer past 64 bits, a byte order mark, nesting
    // past 1024 levels): the SAX parser decides, from the start.
    clear();
    JsonSaxBuilder builder(*this);
    const bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    // One whole value leaves just the root's link in `pending`, its placeholder filled in if it is
    // a container.
    if (!ok || builder.pending.size() != 1) {
        error = builder.error.empty() ? "the text is not one JSON value" : builder.error;
        byte = builder.byte;
        // With no nodes root() gives a missing value, so a failed parse shows no partial tree.
        nodes_.clear();
        return false;
    }
    return true;
}

JsonValue JsonDocument::root() const {
    return nodes_.empty() ? JsonValue() : JsonValue(this, static_cast<uint32_t>(nodes_.size() - 1));
}

bool JsonValue::asBool() const {
    return isBool() && doc_->nodes_[index_].flag;
}
// Other kinds give 0. An integer above 2^53 may be rounded, so asInteger() is the exact way to
// read one.
double JsonValue::asNumber() const {
    if (isInteger()) return static_cast<double>(doc_->nodes_[index_].integer);
    return kind() == Kind::Float ? doc_->nodes_[index_].number : 0.0;
}
long long JsonValue::asInteger() const {
    return isInteger() ? doc_->nodes_[index_].integer : 0;
}
std::string_view JsonValue::asString() const {
    if (!isString()) return {};
    const auto& n = doc_->nodes_[index_];
    // A view into the document's text, not a copy.
    return std::string_view(doc_->text_).substr(n.first, n.count);
}

std::string JsonValue::dump() const {
    switch (kind()) {
    case Kind::Missing:
        return "nothing";
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return asBool() ? "true" : "false";
    case Kind::Int:
        return std::to_string(asInteger());
    case Kind::Float: {
        char buffer[32];
        auto r = engine::toChars(buffer, buffer + sizeof buffer, asNumber());
        return std::string(buffer, r.ptr);
    }
    case Kind::String:
        // The library adds the quotes and escapes, which the stored text does not have.
        return nlohmann::json(std::string(asString())).dump();
    case Kind::Array: {
        std::string text = "[";
        for (size_t i = 0; i < size(); ++i) text += (i ? "," : "") + (*this)[i].dump();
        return text + "]";
    }
    case Kind::Object: {
        std::string text = "{";
        for (size_t i = 0; i < size(); ++i)
            text += (i ? "," : "") + nlohmann::json(std::string(keyAt(i))).dump() + ":" + (*this)[i].dump();
        return text + "}";
    }
    }
    return "";
}

} // namespace engine
