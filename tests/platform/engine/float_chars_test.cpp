// Floating-point text both ways, the same in every build: a table of known texts (checked in
// each build), the round trip of every kind of float, and, where the standard library has its
// own floating-point charconv, agreement with it.
#include <gtest/gtest.h>

#include "engine/core/portable/bit_cast.h"
#include "engine/core/portable/float_chars.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace engine;

namespace {

// Builds the string from the end pointer toChars returns, not from a terminator in the buffer. The
// check is EXPECT because an ASSERT needs a function returning void; a failure is recorded and the
// caller goes on.
template <typename Float> std::string text(Float v) {
    char buffer[64];
    auto r = toChars(buffer, buffer + sizeof buffer, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}
// A negative precision picks the overload without one, which sees v in its own type; otherwise v
// is widened to double, which changes no float's value. The buffer must hold fixed text of extreme
// doubles: the largest has 309 digits before the point, the smallest over 300 zeros after it.
template <typename Float> std::string text(Float v, std::chars_format format, int precision = -1) {
    char buffer[400];
    auto r = precision < 0
                 ? toChars(buffer, buffer + sizeof buffer, v, format)
                 : toChars(buffer, buffer + sizeof buffer, static_cast<double>(v), format, precision);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

TEST(FloatChars, KnownTexts) {
    struct Case {
        float value;
        const char* shortest;
    };
    // With no format given, the shorter of fixed and scientific wins and a tie goes to fixed:
    // 0.001 and 1e-03 both take five characters, so 0.001 stays, while 1e10 would need eleven
    // digits against the five characters of 1e+10.
    const Case cases[] = {
        {0.1f, "0.1"},
        {-0.0f, "-0"},
        {1e10f, "1e+10"},
        {123456.0f, "123456"},
        {123456792.0f, "123456792"},
        {1.5e-5f, "1.5e-05"},
        {0.0001f, "1e-04"}, // shorter than 0.0001
        {0.001f, "0.001"},
        {FLT_MAX, "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {2.5f, "2.5"},
        {1e-7f, "1e-07"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.value), c.shortest) << c.shortest;

    EXPECT_EQ(text(0.1), "0.1");
    EXPECT_EQ(text(1e100), "1e+100");
    // Shortest for a float: widened to double first, the same value would need many more digits,
    // 0.30000001192092896.
    EXPECT_EQ(text(0.3f, std::chars_format::fixed), "0.3");
    EXPECT_EQ(text(1e-6, std::chars_format::fixed), "0.000001");
    EXPECT_EQ(text(1234.5, std::chars_format::scientific), "1.2345e+03");
    EXPECT_EQ(text(100.0, std::chars_format::general), "100");
    // General goes by the decimal exponent, not by length: 100 has exponent 2 and stays fixed,
    // this value has exponent 6 and turns scientific although 2272809.5 is shorter.
    EXPECT_EQ(text(2272809.5, std::chars_format::general), "2.2728095e+06");
    EXPECT_EQ(text(0.125, std::chars_format::fixed, 2), "0.12"); // the exact value's nearest, ties to even
    EXPECT_EQ(text(-2.0 / 3, std::chars_format::fixed, 3), "-0.667");
    EXPECT_EQ(text(1234.5, std::chars_format::scientific, 2), "1.23e+03");
}

TEST(FloatChars, ParsesExactlyAndReportsWhatItCannot) {
    struct Case {
        const char* text;
        std::errc ec;
        float value; // when parsed
        std::size_t used;
    };
    // An out-of-range number is still consumed whole, so 1e50 uses 4 characters yet leaves the 7
    // in place. A zero mantissa is in range whatever its exponent, and trailing text such as the x
    // only ends the number.
    const Case cases[] = {
        {"0.1", std::errc(), 0.1f, 3},
        {"-2.5e3x", std::errc(), -2500.0f, 6},
        {"1e-45", std::errc(), std::numeric_limits<float>::denorm_min(), 5},
        {"inf", std::errc(), std::numeric_limits<float>::infinity(), 3},
        {"0e999", std::errc(), 0.0f, 5},
        {"1e50", std::errc::result_out_of_range, 7.0f, 4},
        {"-1e-50", std::errc::result_out_of_range, 7.0f, 6},
        {"+1", std::errc::invalid_argument, 7.0f, 0},
        {" 1", std::errc::invalid_argument, 7.0f, 0},
        {"", std::errc::invalid_argument, 7.0f, 0},
    };
    for (const Case& c : cases) {
        const std::string s = c.text;
        float v = 7.0f; // left alone on failure
        auto r = fromChars(s.data(), s.data() + s.size(), v);
        EXPECT_EQ(r.ec, c.ec) << s;
        EXPECT_EQ(v, c.value) << s;
        // The used count of the invalid rows is not compared.
        if (r.ec != std::errc::invalid_argument) {
            EXPECT_EQ(static_cast<std::size_t>(r.ptr - s.data()), c.used) << s;
        }
    }
    double d = 0;
    const std::string fixedOnly = "1e5";
    auto r = fromChars(fixedOnly.data(), fixedOnly.data() + 3, d, std::chars_format::fixed);
    EXPECT_EQ(r.ptr - fixedOnly.data(), 1); // the exponent is not read in fixed form
    EXPECT_EQ(d, 1.0);
}

TEST(FloatChars, EveryKindOfFloatReadsBackBitForBit) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Each draw is a full 32-bit pattern, so subnormals, infinities and both zeros can come
        // up, and the fixed seed repeats the same run.
        const float f = bitCast<float>(static_cast<std::uint32_t>(random()));
        // The text of a NaN does not carry its payload bits, so they could not be compared.
        if (std::isnan(f)) continue;
        const std::string s = text(f);
        float back = 0;
        fromChars(s.data(), s.data() + s.size(), back);
        // Comparing bits tells -0 from 0, which == would not.
        ASSERT_EQ(bitCast<std::uint32_t>(back), bitCast<std::uint32_t>(f)) << s;
    }
}

#if defined(__cpp_lib_to_chars) || (defined(__GLIBCXX__) && __GNUC__ >= 11)
// The standard library's own floating-point charconv is the reference where it exists.
template <typename Float, typename Bits> void agreeWithStd(std::mt19937_64& random, int count) {
    const std::chars_format forms[] = {std::chars_format::fixed, std::chars_format::scientific,
                                       std::chars_format::general};
    char mine[400], theirs[400];
    for (int i = 0; i < count; ++i) {
        Float v = bitCast<Float>(static_cast<Bits>(random()));
        // Random bits mostly give long digit strings and extreme exponents, so every third value
        // is a multiple of 0.001 from 0 to 1999.999.
        if (i % 3 == 0)
            v = static_cast<Float>(static_cast<double>(random() % 2000000) / 1000); // plain decimals
        const auto a = toChars(mine, mine + sizeof mine, v);
        const auto b = std::to_chars(theirs, theirs + sizeof theirs, v);
        ASSERT_EQ(std::string(mine, a.ptr), std::string(theirs, b.ptr));
        for (auto form : forms) {
            const auto c = toChars(mine, mine + sizeof mine, v, form);
            const auto d = std::to_chars(theirs, theirs + sizeof theirs, v, form);
            ASSERT_EQ(std::string(mine, c.ptr), std::string(theirs, d.ptr)) << static_cast<int>(form);
            const int precision = static_cast<int>(random() % 12);
            const auto e = toChars(mine, mine + sizeof mine, static_cast<double>(v), form, precision);
            const auto f =
                std::to_chars(theirs, theirs + sizeof theirs, static_cast<double>(v), form, precision);
            ASSERT_EQ(std::string(mine, e.ptr), std::string(theirs, f.ptr)) << precision;
        }
        Float p = 0, q = 0;
        // Both parsers read the same text, the library's shortest form of v.
        const auto g = fromChars(theirs, b.ptr, p);
        const auto h = std::from_chars(theirs, b.ptr, q);
        ASSERT_EQ(g.ec, h.ec);
        // NaN is unequal even to itself, so there only the error codes are compared.
        if (!std::isnan(v)) {
            ASSERT_EQ(p, q);
        }
    }
}

TEST(FloatChars, AgreesWithTheStandardLibrary) {
    std::mt19937_64 random(11);
    // Both calls draw from one generator, so changing this count also changes the doubles tested
    // next. A failed ASSERT leaves only the helper, not this test.
    agreeWithStd<float, std::uint32_t>(random, 30000);
    agreeWithStd<double, std::uint64_t>(random, 30000);
    // Several texts split the two types: 1e50 overflows float but fits double, and 1e-46 is under
    // half the smallest float yet an ordinary double. Only error codes are compared here, not
    // values.
    for (const char* s : {"1e50", "1e-50", "1e-46", "1e400", "-1e-400", "4e-324", "0x1p3", "nan", "-inf"}) {
        const std::string t = s;
        float a = 1, b = 1;
        double c = 1, d = 1;
        EXPECT_EQ(fromChars(t.data(), t.data() + t.size(), a).ec,
                  std::from_chars(t.data(), t.data() + t.size(), b).ec)
            << s;
        EXPECT_EQ(fromChars(t.data(), t.data() + t.size(), c).ec,
                  std::from_chars(t.data(), t.data() + t.size(), d).ec)
            << s;
    }
}
#endif

} // namespace
