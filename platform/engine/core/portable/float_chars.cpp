/*
 * Converts float and double values to text and back inside character ranges the caller owns,
 * without a terminating zero. Calls without a precision meet in shortestText, which takes out the
 * special values, finds the shortest digits, picks a form, checks the length and then writes.
 * Calls with a precision go to fmt, and shortestText also passes it whole numbers that need
 * padding zeros. Parsing runs through one template around fast_float, which stores the result
 * after its range checks.
 */
#include "engine/core/portable/float_chars.h"

#include "engine/core/third_party.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fast_float/fast_float.h>

// fmt's Dragonbox gives the shortest digits; its formatter writes the forms with a precision.
VH_BEGIN_THIRD_PARTY_CODE
#define FMT_HEADER_ONLY
#include <fmt/format.h>
VH_END_THIRD_PARTY_CODE

namespace engine {
namespace {

// As with std::to_chars, a failure points at the end of the range, so callers must look at the
// error code and not at the pointer alone.
constexpr std::to_chars_result tooSmall(char* last) {
    return {last, std::errc::value_too_large};
}

// Writes the text if it fits in [first, last).
std::to_chars_result put(char* first, char* last, const char* text, std::size_t size) {
    // The cast needs first <= last: a negative distance would become a huge size and pass the
    // test.
    if (static_cast<std::size_t>(last - first) < size) return tooSmall(last);
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
}

// "inf", "-inf", "nan", "-nan", "0", "-0" (what std::to_chars writes for them), or nullptr.
const char* specialText(double value) {
    // The sign bit is read because -0 and NaN both fail a test for value < 0.
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return negative ? "-nan" : "nan";
    if (std::isinf(value)) return negative ? "-inf" : "inf";
    if (value == 0) return negative ? "-0" : "0";
    return nullptr;
}

// A value's shortest digits: value = digits * 10^exponent, with `count` decimal digits.
struct Shortest {
    // Twenty characters hold any 64-bit significand. The text has no terminator; count tells where
    // it ends.
    char digits[20];
    int count = 0;
    int exponent = 0;
    // The exponent once the point stands after the first digit: 12.3 is 123 * 10^-1, so -1 + 3 - 1
    // = 1, as in 1.23e+01.
    int scientificExponent() const { return exponent + count - 1; }
};

// Needs a finite, non-zero value, and drops its sign for the caller to write. The type matters:
// 0.1f gives the single digit 1, while the same value widened to double would need many more to
// read back.
template <typename Float> Shortest shortestOf(Float value) {
    const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
    Shortest s;
    // Division by ten yields the last digit first, so the digits are collected backwards and then
    // turned round.
    char reversed[20];
    auto significand = decimal.significand;
    do {
        reversed[s.count++] = static_cast<char>('0' + significand % 10);
        significand /= 10;
    } while (significand != 0);
    for (int i = 0; i < s.count; ++i) s.digits[i] = reversed[s.count - 1 - i];
    s.exponent = decimal.exponent;
    return s;
}

// An exponent is written with at least two digits, as printf does; a double's never needs more
// than three.
int exponentDigits(int e) {
    return std::abs(e) >= 100 ? 3 : 2;
}

// Must agree exactly with writeScientific, which checks no bounds. For 12.3: 3 digits, 1 point, 2
// for "e+" and 2 exponent digits make the 8 characters of 1.23e+01. The sign is not counted.
std::size_t scientificLength(const Shortest& s) {
    return s.count + (s.count > 1 ? 1 : 0) + 2 + exponentDigits(s.scientificExponent());
}
// Must agree with writeFixed in its three cases: 12 * 10^2 is 1200 (2 + 2), 123 * 10^-1 is 12.3 (3
// + 1), and 5 * 10^-3 is 0.005 (2 + 3). The sign is not counted here either.
std::size_t fixedLength(const Shortest& s) {
    if (s.exponent >= 0) return s.count + s.exponent;
    if (s.count + s.exponent > 0) return s.count + 1;
    return 2 + static_cast<std::size_t>(-s.exponent);
}

// d.ddde+XX
void writeScientific(char* out, const Shortest& s) {
    *out++ = s.digits[0];
    if (s.count > 1) {
        *out++ = '.';
        for (int i = 1; i < s.count; ++i) *out++ = s.digits[i];
    }
    const int e = s.scientificExponent();
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    const int magnitude = std::abs(e);
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out = static_cast<char>('0' + magnitude % 10);
}

void writeFixed(char* out, const Shortest& s) {
    if (s.exponent >= 0) {
        for (int i = 0; i < s.count; ++i) *out++ = s.digits[i];
        for (int i = 0; i < s.exponent; ++i) *out++ = '0';
    } else if (s.count + s.exponent > 0) {
        // How many digits stand before the point: 123 * 10^-1 has 3 - 1 = 2, giving 12.3.
        const int whole = s.count + s.exponent;
        for (int i = 0; i < s.count; ++i) {
            if (i == whole) *out++ = '.';
            *out++ = s.digits[i];
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        // Zeros between the point and the first digit: 5 * 10^-3 needs -(1 - 3) = 2 of them, and 5
        // * 10^-1 none.
        for (int i = 0; i < -(s.count + s.exponent); ++i) *out++ = '0';
        for (int i = 0; i < s.count; ++i) *out++ = s.digits[i];
    }
}

enum class Form { Plain, Fixed, Scientific, General };

template <typename Float> std::to_chars_result shortestText(char* first, char* last, Float value, Form form) {
    if (const char* special = specialText(value)) return put(first, last, special, std::strlen(special));
    Shortest s = shortestOf(value);
    bool fixed = false;
    switch (form) {
    case Form::Plain:
        // 10000 takes 5 characters either way and stays fixed; 100000 would take 6 against the 5
        // of 1e+05, so it turns scientific. A minus sign would lengthen both alike and is left
        // out.
        fixed = fixedLength(s) <= scientificLength(s);
        break;
    case Form::Fixed:
        fixed = true;
        break;
    case Form::Scientific:
        fixed = false;
        break;
    case Form::General: // %g's choice at its default precision, 6, then the shortest digits
        // 0.0001 (exponent -4) and 123456 (exponent 5) stay fixed; 1234567 becomes 1.234567e+06.
        fixed = s.scientificExponent() >= -4 && s.scientificExponent() < 6;
        break;
    }
    // Of the equally short fixed texts of a whole number past its shortest digits, std::to_chars
    // writes the exact one (123456792, not 123456790).
    if (fixed && s.exponent > 0)
        return toChars(first, last, static_cast<double>(value), std::chars_format::fixed, 0);
    const std::size_t sign = std::signbit(value) ? 1 : 0;
    const std::size_t size = sign + (fixed ? fixedLength(s) : scientificLength(s));
    // The whole length is tested before the first character is written, since the two writers
    // below take no end pointer.
    if (static_cast<std::size_t>(last - first) < size) return tooSmall(last);
    if (sign) *first = '-';
    if (fixed)
        writeFixed(first + sign, s);
    else
        writeScientific(first + sign, s);
    return {first + size, std::errc()};
}

Form formOf(std::chars_format format) {
    switch (format) {
    case std::chars_format::fixed:
        return Form::Fixed;
    case std::chars_format::scientific:
        return Form::Scientific;
    case std::chars_format::general:
        return Form::General;
    default:
        return Form::Plain;
    }
}

// Whether the text spells a number with a non-zero digit before its exponent.
bool hasNonZeroDigit(const char* first, const char* last) {
    // Stops at the exponent, so that 0e5 counts as a true zero while 1e-999 does not.
    for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '1' && *p <= '9') return true;
    return false;
}

template <typename Float>
std::from_chars_result parse(const char* first, const char* last, Float& value, std::chars_format format) {
    fast_float::chars_format accepted = fast_float::chars_format::general;
    if (format == std::chars_format::fixed)
        accepted = fast_float::chars_format::fixed;
    else if (format == std::chars_format::scientific)
        accepted = fast_float::chars_format::scientific;
    else if (format != std::chars_format::general)
        return {first, std::errc::invalid_argument};
    // Parsed into a local, so the caller's value stays untouched on each error return. Using the
    // target type itself avoids rounding twice, first to double and then to float.
    Float parsed{};
    const auto r = fast_float::from_chars(first, last, parsed, accepted);
    if (r.ec != std::errc()) return {r.ptr, r.ec};
    // Beyond the type's range either way: std::from_chars reports it and leaves the value.
    const char* digits = first + (first != last && *first == '-' ? 1 : 0);
    // Tells a written "inf" from an overflow: infinity out of 1e999 is a range error, infinity out
    // of "-inf" is the value asked for.
    const bool spelledInfinity = digits != last && (*digits == 'i' || *digits == 'I');
    if ((std::isinf(parsed) && !spelledInfinity) || (parsed == 0 && hasNonZeroDigit(digits, r.ptr)))
        return {r.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {r.ptr, std::errc()};
}

} // namespace

std::to_chars_result toChars(char* first, char* last, float value) {
    return shortestText(first, last, value, Form::Plain);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return shortestText(first, last, value, Form::Plain);
}
std::to_chars_result toChars(char* first, char* last, float value, std::chars_format format) {
    return shortestText(first, last, value, formOf(format));
}
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format) {
    return shortestText(first, last, value, formOf(format));
}

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision) {
    // A negative precision counts as none given. shortestText calls back with 0, which goes past
    // this line, so the two cannot call each other endlessly.
    if (precision < 0) return toChars(first, last, value, format);
    // Infinities and NaN take the same spellings as in the shortest forms. Zero goes on to fmt,
    // because it must show its precision: 0.00 for 2.
    if (std::isnan(value) || std::isinf(value)) {
        const char* special = specialText(value);
        return put(first, last, special, std::strlen(special));
    }
    const std::size_t room = static_cast<std::size_t>(last - first);
    fmt::format_to_n_result<char*> r{first, 0};
    switch (format) {
    case std::chars_format::fixed:
        r = fmt::format_to_n(first, room, "{:.{}f}", value, precision);
        break;
    case std::chars_format::scientific:
        r = fmt::format_to_n(first, room, "{:.{}e}", value, precision);
        break;
    case std::chars_format::general:
        // A general precision of 0 is taken as 1, as printf does, since at least one significant
        // digit is needed.
        r = fmt::format_to_n(first, room, "{:.{}g}", value, std::max(precision, 1));
        break;
    default:
        return {first, std::errc::invalid_argument};
    }
    // format_to_n stops at the end of the range but reports the full length, so a larger size
    // means the text was cut; the range then holds a partial text.
    if (r.size > room) return tooSmall(last);
    return {r.out, std::errc()};
}

std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return parse(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return parse(first, last, value, format);
}

} // namespace engine
