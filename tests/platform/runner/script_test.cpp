// Reading script lines: tokens, strings and their escapes, comments, argument values.
#include "runner/script.h"

#include <gtest/gtest.h>

namespace engine::runner {
namespace {

// Flattens tokens to strings, marking quoted ones with "q:" so that a quoted word and a bare one
// compare as different. A line that fails to tokenize records a test failure and yields an empty
// list rather than reading a missing result.
std::vector<std::string> texts(const std::string& line) {
    std::string error;
    auto tokens = tokenize(line, error);
    EXPECT_TRUE(tokens) << error;
    std::vector<std::string> out;
    if (tokens)
        for (const Token& t : *tokens) out.push_back((t.quoted ? "q:" : "") + t.text);
    return out;
}

TEST(ScriptTokens, BlanksSeparateStringsKeepThemAndHashStartsAComment) {
    EXPECT_EQ(texts("  expect-text  Canvas/Coins\t\"Coins: 10\"  # the counter"),
              (std::vector<std::string>{"expect-text", "Canvas/Coins", "q:Coins: 10"}));
    EXPECT_EQ(texts("# only a comment"), std::vector<std::string>{});
    EXPECT_EQ(texts("expect-log \"# not a comment\""),
              (std::vector<std::string>{"expect-log", "q:# not a comment"}));
    // The hash ends the token it touches, with no blank needed before it: "3#" gives "3".
    EXPECT_EQ(texts("frame 3# at once"), (std::vector<std::string>{"frame", "3"}));
    // An empty pair of quotes still counts as an argument, so it must not be dropped as a blank
    // would be.
    EXPECT_EQ(texts("x \"\""), (std::vector<std::string>{"x", "q:"}));
}

TEST(ScriptTokens, OnlyQuoteAndBackslashAreEscapes) {
    EXPECT_EQ(texts(R"(say "a \"b\" c\\d")"), (std::vector<std::string>{"say", "q:a \"b\" c\\d"}));
    // A backslash before any other character stays in the text, so \n here is two characters and
    // not a line break, and the path survives unchanged.
    EXPECT_EQ(texts(R"(say "C:\new\t")"), (std::vector<std::string>{"say", R"(q:C:\new\t)"}));
    // The two backslashes are taken as a pair, leaving the quote after them free to close the
    // string.
    EXPECT_EQ(texts(R"(say "ends with \\")"), (std::vector<std::string>{"say", R"(q:ends with \)"}));
}

TEST(ScriptTokens, MalformedStringsAreRefused) {
    std::string error;
    EXPECT_FALSE(tokenize(R"(say "open)", error));
    EXPECT_NE(error.find("not closed"), std::string::npos);
    // Here the last quote is escaped, so it belongs to the text and the string is never closed.
    EXPECT_FALSE(tokenize(R"(say "escaped end\")", error));
    // Text may not follow a closing quote directly; a blank has to come between.
    EXPECT_FALSE(tokenize(R"(say "a"b)", error));
}

TEST(ScriptLiterals, EachFormIsRecognised) {
    struct Case {
        Token token;
        Literal::Kind kind;
        std::string text;
    };
    // The second member of a token is its quoted flag: a bare true is a Bool, but the same word in
    // quotes is a String. The expected text is filled only for strings, words and object paths;
    // for the other kinds it stays empty.
    const std::vector<Case> cases = {
        {{"12"}, Literal::Kind::Number, ""},
        {{"-0.25"}, Literal::Kind::Number, ""},
        {{"true"}, Literal::Kind::Bool, ""},
        {{"none"}, Literal::Kind::None, ""},
        {{"true", true}, Literal::Kind::String, "true"},
        {{"[1,2.5,-3]"}, Literal::Kind::Vector, ""},
        {{"@Canvas/Play"}, Literal::Kind::Object, "Canvas/Play"},
        {{"@Canvas/Play:Button"}, Literal::Kind::Component, "Canvas/Play"},
        {{"Fast"}, Literal::Kind::Word, "Fast"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto lit = parseLiteral(c.token, error);
        ASSERT_TRUE(lit) << c.token.text << ": " << error;
        EXPECT_EQ(lit->kind, c.kind) << c.token.text;
        EXPECT_EQ(lit->text, c.text) << c.token.text;
    }
    std::string error;
    auto v = parseLiteral({"[1,2.5,-3]"}, error);
    EXPECT_EQ(v->elements, (std::vector<double>{1, 2.5, -3}));
    auto n = parseLiteral({"12"}, error);
    EXPECT_TRUE(n->integer);
    // Whether a number counts as an integer depends on how it is written, not on its value: 12
    // does and 1.0 does not.
    EXPECT_FALSE(parseLiteral({"1.0"}, error)->integer);
    // The colon splits the reference: the path before it goes to text and the class after it to
    // className. An empty part is refused, as "@" and "@Path:" show below.
    EXPECT_EQ(parseLiteral({"@A:Button"}, error)->className, "Button");
    for (const char* bad : {"[1, 2", "[1,,2]", "[a,b]", "@", "@Path:"})
        EXPECT_FALSE(parseLiteral({bad}, error)) << bad;
}

TEST(ScriptLiterals, ClassLevelNamesTakeAnOptionalIndex) {
    std::string name;
    int index = 0;
    EXPECT_TRUE(splitIndex("DataCentre.Coins", name, index));
    EXPECT_EQ(name, "DataCentre.Coins");
    // -1 reports that no index was given. That is why "A.b[-1]" has to be refused below: accepted,
    // it would look the same as a name without brackets.
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(splitIndex("DataCentre.UnlockLevel2[4]", name, index));
    EXPECT_EQ(name, "DataCentre.UnlockLevel2");
    EXPECT_EQ(index, 4);
    for (const char* bad : {"A.b[]", "A.b[x]", "A.b[-1]", "A.b[1", "[2]"})
        EXPECT_FALSE(splitIndex(bad, name, index)) << bad;
}

} // namespace
} // namespace engine::runner
