// The line format on its own: value texts, escaping, the parse and its problem reports.

#include "engine/core/portable/bit_cast.h"
#include "storage/prefs_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace Vornhollow {
namespace {

using PrefsLine::ProblemCode;

// An accepted text is checked through textForm, so the table shows the normal form as well: "+5"
// comes back as "5" and "fALSE" as "False".
TEST(PrefsLineValues, ParseAcceptsWhatTheKindAllowsAndNothingElse) {
    struct Case {
        PrefKind kind;
        const char* text;
        const char* readsAs; // text form of the parsed value, or nullptr when it must be refused
    };
    // The refused texts mark the limits: 2147483648 is one above the largest Int32, 1e39 is beyond
    // the float range and must not become infinity, and spaces around a number are not trimmed. A
    // String takes its text as it is, even with a separator in it, because unescaping is a
    // separate step.
    const Case cases[] = {
        {PrefKind::Int32, "-7", "-7"},
        {PrefKind::Int32, "+5", "5"},
        {PrefKind::Int32, "2147483647", "2147483647"},
        {PrefKind::Int32, "-2147483648", "-2147483648"},
        {PrefKind::Int32, "2147483648", nullptr},
        {PrefKind::Int32, "", nullptr},
        {PrefKind::Int32, "1.5", nullptr},
        {PrefKind::Int32, " 5", nullptr},
        {PrefKind::Int32, "5 ", nullptr},
        {PrefKind::Int32, "+-5", nullptr},
        {PrefKind::Int32, "+", nullptr},
        {PrefKind::Int32, "lots", nullptr},
        {PrefKind::Boolean, "True", "True"},
        {PrefKind::Boolean, "fALSE", "False"},
        {PrefKind::Boolean, "1", nullptr},
        {PrefKind::Boolean, "yes", nullptr},
        {PrefKind::Boolean, "", nullptr},
        {PrefKind::Single, "1.5", "1.5"},
        {PrefKind::Single, "-0", "-0"},
        {PrefKind::Single, "1e-45", "1e-45"},
        {PrefKind::Single, "3.4028235e+38", "3.4028235e+38"},
        {PrefKind::Single, "+2.5", "2.5"},
        {PrefKind::Single, "1,5", nullptr}, // the decimal separator is always a dot
        {PrefKind::Single, "1e39", nullptr},
        {PrefKind::Single, "", nullptr},
        {PrefKind::Single, "0x10", nullptr},
        {PrefKind::String, "", ""},
        {PrefKind::String, "any : thing", "any : thing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PrefsLine::kindName(c.kind)) + " \"" + c.text + "\"");
        auto value = PrefsLine::parseValue(c.kind, c.text);
        if (!c.readsAs) {
            EXPECT_FALSE(value.has_value());
            // A refused value is empty, so the checks below, which dereference it, have to be
            // skipped.
            continue;
        }
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(PrefsLine::kindOf(*value), c.kind);
        EXPECT_EQ(PrefsLine::textForm(*value), c.readsAs);
    }
}

TEST(PrefsLineValues, EveryFloatReadsBackAsTheSameBits) {
    // The text has to identify the stored float and not the literal: 16777217 is 2^24 + 1, which a
    // float cannot hold, so the value tested is 16777216. The list also takes in the smallest
    // subnormal and both infinities.
    std::vector<float> values = {0.1f,
                                 1.0f / 3.0f,
                                 -0.0f,
                                 16777217.0f,
                                 123456789.0f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 100000; ++i) {
        // Taking the random number as raw bits spreads the values over the whole exponent range,
        // subnormals included, which a uniform distribution over numbers would hardly reach.
        float f = engine::bitCast<float>(static_cast<std::uint32_t>(random()));
        if (f == f) values.push_back(f); // NaN never compares equal; its sign is checked below
    }
    for (float f : values) {
        // The index names the variant's alternative directly: 0 is the string, 1 the int, 2 the
        // float and 3 the bool. Reordering the alternatives of PrefValue breaks these calls.
        const std::string text = PrefsLine::textForm(PrefValue(std::in_place_index<2>, f));
        auto back = PrefsLine::parseValue(PrefKind::Single, text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(engine::bitCast<std::uint32_t>(std::get<float>(*back)), engine::bitCast<std::uint32_t>(f))
            << text;
    }
    auto nan = PrefsLine::parseValue(PrefKind::Single,
                                     PrefsLine::textForm(PrefValue(std::in_place_index<2>, -std::nanf(""))));
    ASSERT_TRUE(nan.has_value());
    // For NaN just the sign and the fact of being NaN are required; the other bits may differ
    // after the trip through text.
    EXPECT_TRUE(std::isnan(std::get<float>(*nan)) && std::signbit(std::get<float>(*nan)));
}

TEST(PrefsLineEscaping, SeparatorsInKeysAndValuesSurviveALine) {
    const char* texts[] = {"a:b",
                           "a;b",
                           " : ",
                           " ; ",
                           "\\:",
                           "\\;",
                           "\\\\",
                           "\\",
                           ":",
                           ";;",
                           "x :",
                           "; x",
                           "ends with space ",
                           "",
                           "é : ü ; ß"};
    // The escaped pair backslash-colon becomes backslash, backslash, colon.
    EXPECT_EQ(PrefsLine::EscapeNonSeperators("\\:"), "\\\\:");
    // The 15 texts are tried in both places, 225 pairs, because a key ending in " :" or a value
    // starting with ";" can form a separator together with what is written next to it.
    for (const char* key : texts) {
        for (const char* value : texts) {
            SCOPED_TRACE(std::string("key \"") + key + "\" value \"" + value + "\"");
            std::string line;
            // Entries before and after the tested one show whether a separator leaks: an unescaped
            // " ; " would change the count of three, and a wrongly joined one would swallow a
            // neighbour.
            PrefsLine::appendEntry(line, "first", {PrefValue(std::in_place_index<1>, 1), {}});
            line += PrefsLine::EntrySeparator;
            // The index matters here, since value is a const char* and could turn into the bool
            // alternative under older conversion rules of std::variant.
            PrefsLine::appendEntry(line, key, {PrefValue(std::in_place_index<0>, value), {}});
            line += PrefsLine::EntrySeparator;
            PrefsLine::appendEntry(line, "last", {PrefValue(std::in_place_index<3>, true), {}});
            const PrefsLine::ParsedLine parsed = PrefsLine::parse(line);
            EXPECT_TRUE(parsed.problems.empty()) << line;
            ASSERT_EQ(parsed.entries.size(), 3u) << line;
            EXPECT_EQ(parsed.entries[1].key, key);
            EXPECT_EQ(std::get<std::string>(*parsed.entries[1].stored.value), value);
            EXPECT_EQ(PrefsLine::DeEscapeNonSeperators(PrefsLine::EscapeNonSeperators(value)), value);
        }
    }
}

TEST(PrefsLineParse, ReportsEachProblemWithItsEntryAndOffset) {
    // Entries count from 1 and offsets from 0. The offset points at the part at fault: the value
    // for BadValue, the kind for UnsupportedKind, the first surplus field for ExtraFields,
    // otherwise the start of the entry or of the cut separator.
    struct Expected {
        ProblemCode code;
        std::size_t entry;
        std::size_t offset;
    };
    struct Case {
        const char* line;
        std::vector<std::string> keys; // entries kept, in order
        std::vector<Expected> problems;
    };
    // In the first group "a : 1 : System.Int32" is 20 characters, so a second entry starts at 23.
    // Both entries of a duplicate key are returned, and choosing the last is left to the caller.
    // Kind names are case-sensitive, unlike True and False. In the last case the value is at 4 + 3
    // = 7; counted in bytes it would be at 11.
    const Case cases[] = {
        {"", {}, {}},
        {"a : 1 : System.Int32 ; b : 2", {"a"}, {{ProblemCode::TooFewFields, 2, 23}}},
        {"lonely", {}, {{ProblemCode::TooFewFields, 1, 0}}},
        {"a : 1 : System.Int32 ;  ; b : x : System.String", {"a", "b"}, {{ProblemCode::EmptyEntry, 2, 23}}},
        {"a : 1 : System.Int32 ; ", {"a"}, {{ProblemCode::EmptyEntry, 2, 23}}},
        {"a : 1 : System.Int32 ; a : 2 : System.Int32", {"a", "a"}, {{ProblemCode::DuplicateKey, 2, 23}}},
        {"a : lots : System.Int32", {"a"}, {{ProblemCode::BadValue, 1, 4}}},
        {"a : 5 : System.Int64", {"a"}, {{ProblemCode::UnsupportedKind, 1, 8}}},
        {"a : 5 : system.int32", {"a"}, {{ProblemCode::UnsupportedKind, 1, 8}}},
        {"a : 1 : System.Int32 : z : y", {"a"}, {{ProblemCode::ExtraFields, 1, 23}}},
        // Kept, the " ;" would join the entry written after this one.
        {"a : 5 : Other ;",
         {"a"},
         {{ProblemCode::UnsupportedKind, 1, 8}, {ProblemCode::CutSeparator, 1, 13}}},
        {"a : 1 : System.Int32 ;", {"a"}, {{ProblemCode::CutSeparator, 1, 20}}},
        // Offsets count characters, not bytes.
        {"ключ : x : System.Int32", {"ключ"}, {{ProblemCode::BadValue, 1, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PrefsLine::ParsedLine parsed = PrefsLine::parse(c.line);
        std::vector<std::string> keys;
        for (const auto& entry : parsed.entries) keys.push_back(entry.key);
        EXPECT_EQ(keys, c.keys);
        // The sizes must agree before the loop reads both lists with one index.
        ASSERT_EQ(parsed.problems.size(), c.problems.size());
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(parsed.problems[i].code, c.problems[i].code) << PrefsLine::describe(parsed.problems[i]);
            EXPECT_EQ(parsed.problems[i].entry, c.problems[i].entry);
            EXPECT_EQ(parsed.problems[i].offset, c.problems[i].offset);
        }
    }
}

// Entries with an unsupported kind, surplus fields or a bad value must come back exactly, or a
// save by this program would destroy data that it merely could not read.
TEST(PrefsLineParse, AnEntryWithoutValueKeepsItsTextForWritingBack) {
    const std::string line = "a : 5 : System.Int64 : more ; b : lots : System.Int32";
    const PrefsLine::ParsedLine parsed = PrefsLine::parse(line);
    ASSERT_EQ(parsed.entries.size(), 2u);
    std::string written;
    for (const auto& entry : parsed.entries) {
        EXPECT_FALSE(entry.stored.value.has_value());
        if (!written.empty()) written += PrefsLine::EntrySeparator;
        PrefsLine::appendEntry(written, entry.key, entry.stored);
    }
    // Equality with the input also shows that the kept text is neither escaped a second time nor
    // cut before its fourth field.
    EXPECT_EQ(written, line);
}

TEST(PrefsLineFile, FirstLineEndsAtAnyLineBreakAndSkipsAByteOrderMark) {
    struct Case {
        const char* content;
        bool present;
        const char* line;
        std::vector<ProblemCode> problems;
    };
    // A lone "\n" is a present but empty line, while no bytes, or just a byte-order mark, means no
    // line. CR LF counts as one break, but "\n\n" leaves a second break behind, which is text
    // after the line. The literal before "abc" is split because a hex escape would go on to take
    // a, b and c as digits.
    const Case cases[] = {
        {"", false, "", {ProblemCode::NoFirstLine}},
        {"\xEF\xBB\xBF", false, "", {ProblemCode::NoFirstLine}},
        {"\n", true, "", {}},
        {"abc\n", true, "abc", {}},
        {"\xEF\xBB\xBF"
         "abc\n",
         true,
         "abc",
         {}},
        {"abc\r\n", true, "abc", {}},
        {"abc\rdef", true, "abc", {ProblemCode::TextAfterLine}},
        {"abc\n\n", true, "abc", {ProblemCode::TextAfterLine}},
        {"abc", true, "abc", {ProblemCode::NoLineEnd}},
    };
    for (const Case& c : cases) {
        // PrintToString shows control characters in escaped form, so cases that differ only in
        // their line ends can be told apart in a failure message.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.content)));
        const PrefsLine::FirstLine first = PrefsLine::firstLine(c.content);
        EXPECT_EQ(first.present, c.present);
        EXPECT_EQ(first.line, c.line);
        std::vector<ProblemCode> codes;
        for (const auto& problem : PrefsLine::lineEndProblems(first)) codes.push_back(problem.code);
        EXPECT_EQ(codes, c.problems);
    }
}

} // namespace
} // namespace Vornhollow
