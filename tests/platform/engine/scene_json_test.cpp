// The scene files' JSON reader: simdjson's fast read and the SAX parser give the same document
// for what they accept, and what either refuses ends in the SAX parser's message and position.
#include <gtest/gtest.h>

#include "engine/scene/detail/scene_json.h"

#include <string>

using engine::JsonDocument;
using engine::JsonValue;

namespace {

struct Parsed {
    bool ok = false;
    std::string text; // the dump when parsed, else the error
    size_t byte = 0;
};

Parsed parse(const std::string& text, bool fast) {
    JsonDocument doc;
    Parsed p;
    std::string error;
    p.ok = doc.parse(text, error, p.byte, fast);
    p.text = p.ok ? doc.root().dump() : error;
    return p;
}

// Kinds matter beyond the dump: an integer field refuses a float.
std::string kinds(JsonValue v) {
    std::string out(1, static_cast<char>('0' + static_cast<int>(v.kind())));
    for (size_t i = 0; i < v.size(); ++i) out += kinds(v[i]);
    return out;
}

TEST(SceneJson, BothReadersGiveTheSameDocument) {
    const std::string accepted[] = {
        R"({"objects": [{"name": "A", "position": [1, -2.5, 3e2], "active": false, "tag": null}]})",
        R"({"a": 1, "a": 2, "": "empty key"})", // duplicates kept, the first found
        R"(["\u00e9\ud834\udd1e", "tab\tand \"quote\" \\ \/", "\u0000"])",
        "[-0, -0.0, 0, 9223372036854775807, -9223372036854775808]",
        "[9223372036854775808, 18446744073709551615, 18446744073709551616, 1e-400]", // past int64: floats
        "\xef\xbb\xbf{\"bom\": true}",                                               // a byte order mark
        " 42 ",
        "\"alone\"",
        std::string(2000, '[') + std::string(2000, ']'), // deeper than simdjson reads
        "{\"deep\": " + std::string(1500, '[') + "1" + std::string(1500, ']') + "}",
    };
    for (const std::string& text : accepted) {
        const Parsed fast = parse(text, true), sax = parse(text, false);
        ASSERT_TRUE(sax.ok) << text.substr(0, 60) << ": " << sax.text;
        EXPECT_TRUE(fast.ok) << text.substr(0, 60);
        EXPECT_EQ(fast.text, sax.text) << text.substr(0, 60);
        JsonDocument a, b;
        std::string error;
        size_t byte = 0;
        a.parse(text, error, byte, true);
        b.parse(text, error, byte, false);
        EXPECT_EQ(kinds(a.root()), kinds(b.root())) << text.substr(0, 60);
    }
    // Object members keep their file order, and find reads the first of duplicates.
    JsonDocument doc;
    std::string error;
    size_t byte = 0;
    ASSERT_TRUE(doc.parse(R"({"b": 1, "a": {"x": [true]}, "b": 2})", error, byte));
    const JsonValue root = doc.root();
    ASSERT_EQ(root.size(), 3u);
    EXPECT_EQ(root.keyAt(0), "b");
    EXPECT_EQ(root.keyAt(1), "a");
    EXPECT_EQ(root.find("b").asInteger(), 1);
    EXPECT_TRUE(root.find("a").find("x")[0].asBool());
}

// JSONTestSuite's kinds of refusal: each is refused, with the SAX parser's words and position.
TEST(SceneJson, RefusalsCarryTheSaxParsersMessageAndPosition) {
    const std::string refused[] = {
        "[1,]",
        "{\"a\": 1,}",
        "[1] x",
        "[\"\\ud800\"]",        // a lone surrogate
        "[\"\\udc00\\ud800\"]", // surrogates in the wrong order
        "[\"\xff\"]",           // not UTF-8
        "[\"\xed\xa0\x80\"]",   // a surrogate written in UTF-8
        "[\"a\x01\"]",          // a control character in a string
        "[1e400]",              // past a double's range
        "[0123]",
        "[1.0e]",
        "[.5]",
        "[tru]",
        "{\"a\" 1}",
        "{1: 2}",
        "",
        "   ",
        "[\"unterminated",
        std::string("[1\0]", 4),
        std::string(3000, '['),
    };
    for (const std::string& text : refused) {
        const Parsed fast = parse(text, true), sax = parse(text, false);
        EXPECT_FALSE(fast.ok) << text.substr(0, 40);
        EXPECT_FALSE(sax.ok) << text.substr(0, 40);
        EXPECT_FALSE(fast.text.empty()) << text.substr(0, 40);
        EXPECT_EQ(fast.text, sax.text) << text.substr(0, 40);
        EXPECT_EQ(fast.byte, sax.byte) << text.substr(0, 40);
    }
}

} // namespace
