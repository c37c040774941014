#pragma once
// Numbers to text and back, with std::to_chars / std::from_chars's meaning, in every build.
// Some standard libraries (the web build's) have only the integer forms; these give the
// floating-point ones from one implementation, so native and web builds write and read the
// same bytes (the save file's floats are a file format).
//
// Shortest forms (no precision) write the fewest digits that read back to the same value, and
// of those the nearest; the plain one picks fixed or scientific, whichever is shorter (fixed on
// a tie), as std::to_chars does. Parsing is exact, and like std::from_chars takes no leading
// '+' or spaces, and reports a value beyond the type's range as result_out_of_range.

#include <charconv>
#include <concepts>
#include <system_error>

namespace engine {

std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision);

std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);

// The integer forms, so one spelling serves every number type.
template <std::integral Int> std::to_chars_result toChars(char* first, char* last, Int value, int base = 10) {
    return std::to_chars(first, last, value, base);
}
template <std::integral Int>
std::from_chars_result fromChars(const char* first, const char* last, Int& value, int base = 10) {
    return std::from_chars(first, last, value, base);
}

} // namespace engine
