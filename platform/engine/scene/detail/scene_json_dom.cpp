// The fast path of JsonDocument::parse: simdjson's DOM parser reads the text (several times
// faster than the SAX parser), and its tree is copied into the document's flat arrays. Whatever
// it refuses goes to the SAX parser, which has the last word and writes the message.
#include "engine/scene/detail/scene_json.h"

#ifdef VH_HAVE_SIMDJSON
#include <simdjson.h>

namespace engine {

struct JsonDomReader {
    JsonDocument& doc;
    bool counted = true; // false once a container's count read as the tape's cap

    // Appends `e` and, first, everything inside it; returns its node. A container's members
    // take a block of links reserved before they are read, so the block stays contiguous.
    uint32_t add(simdjson::dom::element e) {
        JsonDocument::Node n{};
        n.integer = 0;
        switch (e.type()) {
        case simdjson::dom::element_type::NULL_VALUE:
            n.kind = JsonValue::Kind::Null;
            break;
        case simdjson::dom::element_type::BOOL:
            n.kind = JsonValue::Kind::Bool;
            n.flag = e.get_bool().value_unsafe();
            break;
        case simdjson::dom::element_type::INT64:
            n.kind = JsonValue::Kind::Int;
            n.integer = e.get_int64().value_unsafe();
            break;
        case simdjson::dom::element_type::UINT64: // past INT64_MAX, as the SAX path reads it
            n.kind = JsonValue::Kind::Float;
            n.number = static_cast<double>(e.get_uint64().value_unsafe());
            break;
        case simdjson::dom::element_type::DOUBLE:
            n.kind = JsonValue::Kind::Float;
            n.number = e.get_double().value_unsafe();
            break;
        case simdjson::dom::element_type::STRING: {
            n.kind = JsonValue::Kind::String;
            const std::string_view s = e.get_string().value_unsafe();
            n.first = store(s);
            n.count = static_cast<uint32_t>(s.size());
            break;
        }
        case simdjson::dom::element_type::ARRAY: {
            n.kind = JsonValue::Kind::Array;
            const simdjson::dom::array array = e.get_array().value_unsafe();
            const size_t block = reserve(array.size());
            size_t i = block;
            for (simdjson::dom::element item : array) {
                if (!counted) break;
                const uint32_t child = add(item);
                doc.links_[i++] = {child, 0, 0};
            }
            n.first = static_cast<uint32_t>(block);
            n.count = static_cast<uint32_t>(i - block);
            break;
        }
        case simdjson::dom::element_type::OBJECT: {
            n.kind = JsonValue::Kind::Object;
            const simdjson::dom::object object = e.get_object().value_unsafe();
            const size_t block = reserve(object.size());
            size_t i = block;
            for (simdjson::dom::key_value_pair member : object) {
                if (!counted) break;
                const uint32_t keyOffset = store(member.key);
                const uint32_t child = add(member.value);
                doc.links_[i++] = {child, keyOffset, static_cast<uint32_t>(member.key.size())};
            }
            n.first = static_cast<uint32_t>(block);
            n.count = static_cast<uint32_t>(i - block);
            break;
        }
        }
        doc.nodes_.push_back(n);
        return static_cast<uint32_t>(doc.nodes_.size() - 1);
    }

    // The tape counts members up to 2^24 - 1 and reads larger counts as that: those few
    // documents go to the SAX parser.
    size_t reserve(size_t count) {
        if (count >= 0xFFFFFF) {
            counted = false;
            count = 0;
        }
        const size_t block = doc.links_.size();
        doc.links_.resize(block + count);
        return block;
    }
    uint32_t store(std::string_view s) {
        const auto offset = static_cast<uint32_t>(doc.text_.size());
        doc.text_ += s;
        return offset;
    }
};

bool JsonDocument::parseFast(std::string_view text) {
    // Kept for the thread's next file: fresh buffers the size of the text cost more in page
    // faults than the parse itself.
    static thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return false;
    JsonDomReader reader{*this};
    reader.add(root);
    return reader.counted;
}

} // namespace engine

#else

namespace engine {
bool JsonDocument::parseFast(std::string_view) {
    return false;
}
} // namespace engine

#endif
