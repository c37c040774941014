#pragma once
// The one-line text format of the preferences file "a.bin": typed values, escaping, and a parse
// that never fails but reports every problem with its entry number and character offset.
// Pure functions with no file or log access, shared by PlayerPrefs, the save tool and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vornhollow {

// The variant index is the kind: 0 text, 1 integer, 2 float, 3 boolean.
using PrefValue = std::variant<std::string, std::int32_t, float, bool>;

enum class PrefKind { String = 0, Int32 = 1, Single = 2, Boolean = 3 };

namespace PrefsLine {

inline constexpr std::string_view EntrySeparator = " ; ";
inline constexpr std::string_view FieldSeparator = " : ";

inline PrefKind kindOf(const PrefValue& value) {
    return static_cast<PrefKind>(value.index());
}
std::string_view kindName(PrefKind kind);                    // "System.String", "System.Int32", ...
std::optional<PrefKind> kindFromName(std::string_view name); // exact, case-sensitive

// Text form as written: integers in decimal, floats as the shortest text that reads back to the
// same number, booleans "True"/"False". Always the C locale, whatever the device's settings.
std::string textForm(const PrefValue& value);
// Parses a text form; none when the text is not a valid value of the kind.
std::optional<PrefValue> parseValue(PrefKind kind, std::string_view text);

// ":" -> "\:" then ";" -> "\;". Backslashes are not escaped.
std::string EscapeNonSeperators(std::string_view text);
// "\:" -> ":" then "\;" -> ";".
std::string DeEscapeNonSeperators(std::string_view text);

// True when text holds a line feed or carriage return, which would cut the one-line file.
bool hasLineBreak(std::string_view text);

// One entry of the table as the store keeps it. An entry without a value (unknown kind name or
// a value that did not parse) keeps the text after its key exactly as read, so it is written
// back unchanged.
struct StoredEntry {
    std::optional<PrefValue> value;
    std::string raw; // only when value is none: "value : kind[ : more]" as in the file
};

// Appends one entry "key : value : kind" (or "key : raw") to out, escaping key and value.
void appendEntry(std::string& out, std::string_view key, const StoredEntry& entry);

enum class ProblemCode {
    NoFirstLine,     // zero-length file
    TextAfterLine,   // more than one line; the rest is ignored
    NoLineEnd,       // the line is not ended by a line break: the file may be cut short
    CutSeparator,    // the line ends in " ;": ignored
    EmptyEntry,      // nothing between two separators
    TooFewFields,    // fewer than three fields: skipped
    ExtraFields,     // more than three fields: the first three are used
    UnsupportedKind, // kind name not known: key kept without a value
    BadValue,        // value does not parse as its kind: key kept without a value
    DuplicateKey,    // the key occurred before: the later entry wins
};

struct Problem {
    ProblemCode code;
    std::size_t entry = 0;            // 1-based entry number, 0 for problems of the file as a whole
    std::size_t offset = 0;           // characters (UTF-8 code points) before the fault on the line
    std::string key;                  // unescaped key when known
    std::string text;                 // the text at fault (entry, kind name or value) as on the line
    std::size_t count = 0;            // field count (TooFewFields, ExtraFields) or first entry (DuplicateKey)
    PrefKind kind = PrefKind::String; // the kind a BadValue failed to parse as
};

// "entry 3 (offset 57): key "Coins": "abc" is not a valid System.Int32; ..." and the like.
std::string describe(const Problem& problem);

struct ParsedEntry {
    std::string key;
    StoredEntry stored;
    std::string valueText;  // the value field unescaped, as on the line
    std::string kindText;   // the kind name as on the line
    std::size_t number = 0; // 1-based
    std::size_t begin = 0;  // byte range of the entry on the line
    std::size_t end = 0;
};

struct ParsedLine {
    std::vector<ParsedEntry> entries; // in line order, duplicates included (the last one wins)
    std::vector<Problem> problems;    // in line order
};

// Parses one line (no line break in it). An empty line is an empty table and no problem.
ParsedLine parse(std::string_view line);

// The first line of a file's content, as the store reads it.
struct FirstLine {
    bool present = false;       // false for a zero-length file (or one holding only a byte-order mark)
    std::string_view line;      // without byte-order mark and line break
    std::size_t lineBegin = 0;  // byte offset of the line in the content (3 after a byte-order mark)
    std::size_t restBegin = 0;  // byte offset just after the line break (content size when none)
    bool endsWithBreak = false; // the line is ended by LF, CR or CR LF
    bool textAfter = false;     // anything follows the line break
};
FirstLine firstLine(std::string_view content);

// Problems of the file as a whole: no first line, no line break after it, text after it.
std::vector<Problem> lineEndProblems(const FirstLine& first);

} // namespace PrefsLine
} // namespace Vornhollow
