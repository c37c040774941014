/*
 * Converts the preferences line into typed entries and back, and words what was wrong with it.
 * Reading starts with firstLine, which takes the line out of the file content; parse then splits
 * it into entries and each entry into fields, and unescapes key and value before reading the value
 * by its kind name. Faults are collected as Problem records beside the entries instead of stopping
 * the pass, and describe words one record. Writing goes the other way, one appendEntry call per
 * entry. No state is kept between calls; a FirstLine refers into the content, which must outlive
 * it, while a ParsedLine owns its strings.
 */
#include "storage/prefs_line.h"

#include "engine/core/portable/float_chars.h"

#include <unordered_map>

namespace Vornhollow::PrefsLine {

namespace {

// The view refers into the split text and owns nothing, so a piece must not outlive that text.
struct Piece {
    std::size_t begin; // byte offset in the text that was split
    std::string_view text;
};

// Splits at every occurrence of sep, leftmost first, keeping empty pieces.
std::vector<Piece> split(std::string_view text, std::string_view sep) {
    // n separators give n + 1 pieces, so the result is never empty and callers may use back(). An
    // empty sep would loop forever. Matches do not overlap: "a ; ; b" splits into "a" and "; b",
    // because the space after the first semicolon is already used up.
    std::vector<Piece> pieces;
    std::size_t begin = 0;
    for (;;) {
        std::size_t at = text.find(sep, begin);
        if (at == std::string_view::npos) break;
        pieces.push_back({begin, text.substr(begin, at - begin)});
        begin = at + sep.size();
    }
    pieces.push_back({begin, text.substr(begin)});
    return pieces;
}

// Code points before a byte offset: every byte that does not continue a UTF-8 sequence.
std::size_t characters(std::string_view text, std::size_t byteOffset) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    return count;
}

// Long texts are cut at a character boundary so messages stay one readable line.
std::string shorten(std::string_view text) {
    constexpr std::size_t limit = 48;
    if (text.size() <= limit) return std::string(text);
    // Byte 48 is the first one left out. If it continues a character that began at byte 47, the
    // cut moves back to 47 and the whole character goes.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

// Continues after each match in the source text, so inserted text is not searched again. from must
// not be empty, or begin would stop advancing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t begin = 0;
    for (;;) {
        std::size_t at = text.find(from, begin);
        if (at == std::string_view::npos) break;
        out.append(text, begin, at - begin);
        out.append(to);
        begin = at + from.size();
    }
    out.append(text, begin);
    return out;
}

// An optional '+' is accepted as well as '-'; std::from_chars takes only the minus sign.
template <typename Number, typename... Format>
std::optional<Number> parseNumber(std::string_view text, Format... format) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
        // With the plus skipped, "+-5" would otherwise read as -5.
        if (first != last && *first == '-') return std::nullopt;
    }
    if (first == last) return std::nullopt;
    Number number{};
    auto [end, ec] = engine::fromChars(first, last, number, format...);
    // The whole text must be used up: "12a" stops before the "a" and gives none, as does a number
    // that is out of range.
    if (ec != std::errc() || end != last) return std::nullopt;
    return number;
}

Problem problemAt(ProblemCode code, std::size_t entry, std::size_t offset) {
    Problem problem{};
    problem.code = code;
    problem.entry = entry;
    problem.offset = offset;
    return problem;
}

// Only ASCII letters of text are folded; lower must already be in lower case or it cannot match.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

} // namespace

// These names are stored in the file and kindFromName compares against them. Changing one turns
// existing entries of that kind into UnsupportedKind entries without a value.
std::string_view kindName(PrefKind kind) {
    switch (kind) {
    case PrefKind::String:
        return "System.String";
    case PrefKind::Int32:
        return "System.Int32";
    case PrefKind::Single:
        return "System.Single";
    case PrefKind::Boolean:
        return "System.Boolean";
    }
    return "System.String";
}

std::optional<PrefKind> kindFromName(std::string_view name) {
    // A new kind must be added to this list too, or its written entries would not be recognised
    // when read.
    for (PrefKind kind : {PrefKind::String, PrefKind::Int32, PrefKind::Single, PrefKind::Boolean})
        if (name == kindName(kind)) return kind;
    return std::nullopt;
}

std::string textForm(const PrefValue& value) {
    char buffer[32];
    switch (kindOf(value)) {
    case PrefKind::String:
        return std::get<std::string>(value);
    case PrefKind::Int32: {
        auto result = engine::toChars(buffer, buffer + sizeof buffer, std::get<std::int32_t>(value));
        return std::string(buffer, result.ptr);
    }
    case PrefKind::Single: {
        // Shortest text that reads back to the same float, independent of the locale.
        auto result = engine::toChars(buffer, buffer + sizeof buffer, std::get<float>(value));
        return std::string(buffer, result.ptr);
    }
    case PrefKind::Boolean:
        return std::get<bool>(value) ? "True" : "False";
    }
    return {};
}

std::optional<PrefValue> parseValue(PrefKind kind, std::string_view text) {
    switch (kind) {
    case PrefKind::String:
        // The in_place_index numbers equal the PrefKind values, and kindOf casts the index
        // straight back. The variant's alternatives, the enum and these numbers must change
        // together.
        return PrefValue(std::in_place_index<0>, text);
    case PrefKind::Int32:
        if (auto number = parseNumber<std::int32_t>(text)) return PrefValue(std::in_place_index<1>, *number);
        return std::nullopt;
    case PrefKind::Single:
        if (auto number = parseNumber<float>(text, std::chars_format::general))
            return PrefValue(std::in_place_index<2>, *number);
        return std::nullopt;
    case PrefKind::Boolean:
        // Letter case is ignored here but not in kind names: "TRUE" is accepted and is written
        // back as "True".
        if (equalsIgnoringCase(text, "true")) return PrefValue(std::in_place_index<3>, true);
        if (equalsIgnoringCase(text, "false")) return PrefValue(std::in_place_index<3>, false);
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {
// One pass does both replacements: neither inserts a character the other replaces.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == ':' || c == ';') out.push_back('\\');
        out.push_back(c);
    }
}
} // namespace

// Escaping is what keeps the separators unambiguous: a value "a ; b" becomes "a \; b", which no
// longer contains " ; ", so parse does not split inside it.
std::string EscapeNonSeperators(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    appendEscaped(out, text);
    return out;
}

// A backslash before any other character stays. One that stood before a colon survives the round
// trip: "a\:b" is written as "a\\:b", and only the inner "\:" is replaced on reading.
std::string DeEscapeNonSeperators(std::string_view text) {
    return replaceAll(replaceAll(text, "\\:", ":"), "\\;", ";");
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Adds no entry separator, so the caller must put one between entries.
void appendEntry(std::string& out, std::string_view key, const StoredEntry& entry) {
    appendEscaped(out, key);
    out += FieldSeparator;
    if (entry.value) {
        if (const auto* text = std::get_if<std::string>(&*entry.value))
            appendEscaped(out, *text);
        else
            out += textForm(*entry.value);
        out += FieldSeparator;
        out += kindName(kindOf(*entry.value));
    } else {
        // raw is still in its escaped form from the line. Escaping it again would add backslashes
        // on every read and write.
        out += entry.raw;
    }
}

// Entry 0 marks a problem of the whole file, and the entry number is then left out of the message.
std::string describe(const Problem& p) {
    std::string where = p.entry > 0 ? "entry " + std::to_string(p.entry) + " (offset " : "(offset ";
    where += std::to_string(p.offset) + "): ";
    const std::string key = "key \"" + shorten(p.key) + "\"";
    switch (p.code) {
    case ProblemCode::NoFirstLine:
        return "the file is empty: it has no first line, so the table starts empty";
    case ProblemCode::TextAfterLine:
        return where + "text after the first line is ignored";
    case ProblemCode::NoLineEnd:
        return where + "the line has no line break at its end; the file may have been cut short";
    case ProblemCode::CutSeparator:
        return where + "the line ends in \" ;\", part of a separator; it is ignored";
    case ProblemCode::EmptyEntry:
        return where + "the entry is empty; it is skipped";
    case ProblemCode::TooFewFields:
        return where + "\"" + shorten(p.text) + "\" has " + std::to_string(p.count) +
               (p.count == 1 ? " field" : " fields") +
               ", not key : value : kind; it is skipped and not written back";
    case ProblemCode::ExtraFields:
        return where + key + " has " + std::to_string(p.count) +
               " fields; only the first three are used and the rest is not written back";
    case ProblemCode::UnsupportedKind:
        return where + key + " has the unsupported kind \"" + shorten(p.text) +
               "\"; the key is kept without a value";
    case ProblemCode::BadValue:
        return where + key + ": \"" + shorten(p.text) + "\" is not a valid " + std::string(kindName(p.kind)) +
               "; the key is kept without a value";
    case ProblemCode::DuplicateKey:
        return where + key + " occurs again (first in entry " + std::to_string(p.count) +
               "); the later entry is used";
    }
    return where;
}

ParsedLine parse(std::string_view line) {
    ParsedLine out;
    // Without this, split would return one empty piece and an empty table would be reported as an
    // EmptyEntry.
    if (line.empty()) return out;
    std::unordered_map<std::string, std::size_t> firstEntry;
    // Characters before each byte, counted once when the first problem needs an offset.
    std::vector<std::size_t> charactersBefore;
    auto offsetOf = [&](std::size_t byteOffset) {
        if (charactersBefore.empty()) {
            // One slot more than there are bytes, because an offset can equal the line's length:
            // after a final " ; " the empty last entry begins exactly there.
            charactersBefore.resize(line.size() + 1);
            for (std::size_t i = 0; i < line.size(); ++i)
                charactersBefore[i + 1] =
                    charactersBefore[i] + ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 ? 1 : 0);
        }
        return charactersBefore[byteOffset];
    };
    std::vector<Piece> pieces = split(line, EntrySeparator);
    // A line ending in " ;" holds the start of a cut separator. Kept, it would join whatever entry
    // is written after this one, so it is dropped.
    std::optional<Problem> cut;
    // last is a reference, so the shortened text is what the loop below parses. "a : 1 :
    // System.Int32 ;" is reported at offset 20 and still gives the integer 1; with the suffix left
    // on, the kind name would not match.
    if (Piece& last = pieces.back(); last.text.ends_with(" ;")) {
        last.text.remove_suffix(2);
        cut = problemAt(ProblemCode::CutSeparator, pieces.size(), offsetOf(last.begin + last.text.size()));
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const std::size_t number = i + 1;
        // The returned reference holds only until the next problem is added, since the vector may
        // move its elements. Fill in the record before reporting another.
        auto problem = [&](ProblemCode code, std::size_t byteOffset) -> Problem& {
            return out.problems.emplace_back(problemAt(code, number, offsetOf(byteOffset)));
        };
        if (piece.text.empty()) {
            problem(ProblemCode::EmptyEntry, piece.begin);
            continue;
        }
        const std::vector<Piece> fields = split(piece.text, FieldSeparator);
        // "a : 1" has two fields and is dropped here. It still uses up an entry number, but its
        // key is not recorded for the duplicate check.
        if (fields.size() < 3) {
            Problem& p = problem(ProblemCode::TooFewFields, piece.begin);
            p.text = std::string(piece.text);
            p.count = fields.size();
            continue;
        }
        ParsedEntry entry;
        // Unescaping has to wait until both splits are done; earlier, a separator inside a key or
        // value would become a real one.
        entry.key = DeEscapeNonSeperators(fields[0].text);
        entry.number = number;
        entry.begin = piece.begin;
        entry.end = piece.begin + piece.text.size();
        const std::string_view kindText = fields[2].text;
        entry.valueText = DeEscapeNonSeperators(fields[1].text);
        entry.kindText = std::string(kindText);
        if (auto kind = kindFromName(kindText)) {
            entry.stored.value = parseValue(*kind, entry.valueText);
            if (!entry.stored.value) {
                Problem& p = problem(ProblemCode::BadValue, piece.begin + fields[1].begin);
                p.key = entry.key;
                p.text = std::string(fields[1].text);
                p.kind = *kind;
            }
        } else {
            Problem& p = problem(ProblemCode::UnsupportedKind, piece.begin + fields[2].begin);
            p.key = entry.key;
            p.text = std::string(kindText);
        }
        // Runs from the value field to the end of the entry. The key is left out because
        // appendEntry writes it separately.
        if (!entry.stored.value) entry.stored.raw = std::string(piece.text.substr(fields[1].begin));
        if (fields.size() > 3) {
            Problem& p = problem(ProblemCode::ExtraFields, piece.begin + fields[3].begin);
            p.key = entry.key;
            p.count = fields.size();
        }
        // try_emplace leaves an existing number alone, so a key in entries 2, 5 and 7 is reported
        // twice, both times with 2 as the first entry. Every occurrence is still added to entries,
        // and the caller lets the last one win.
        auto [seen, isNew] = firstEntry.try_emplace(entry.key, number);
        if (!isNew) {
            Problem& p = problem(ProblemCode::DuplicateKey, piece.begin);
            p.key = entry.key;
            p.count = seen->second;
        }
        out.entries.push_back(std::move(entry));
    }
    // Held back until now so that it follows the problems of the entries before it on the line.
    if (cut) out.problems.push_back(*cut);
    return out;
}

FirstLine firstLine(std::string_view content) {
    FirstLine first;
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (content.substr(0, bom.size()) == bom) first.lineBegin = bom.size();
    const std::string_view rest = content.substr(first.lineBegin);
    first.restBegin = content.size();
    if (rest.empty()) return first;
    first.present = true;
    const std::size_t at = rest.find_first_of("\r\n");
    if (at == std::string_view::npos) {
        first.line = rest;
        return first;
    }
    first.line = rest.substr(0, at);
    first.endsWithBreak = true;
    // CR LF counts as one break. For "a\r\nb" at is 1 and restBegin becomes 3, below the size of
    // 4, so textAfter is true. Counting only the CR would make a file ending in CR LF look as if
    // text followed.
    const std::size_t breakLength = rest[at] == '\r' && at + 1 < rest.size() && rest[at + 1] == '\n' ? 2 : 1;
    first.restBegin = first.lineBegin + at + breakLength;
    first.textAfter = first.restBegin < content.size();
    return first;
}

std::vector<Problem> lineEndProblems(const FirstLine& first) {
    std::vector<Problem> problems;
    // Counted within the line, so a byte-order mark does not shift the offset.
    const std::size_t end = characters(first.line, first.line.size());
    if (!first.present)
        problems.push_back(problemAt(ProblemCode::NoFirstLine, 0, 0));
    else if (!first.endsWithBreak)
        problems.push_back(problemAt(ProblemCode::NoLineEnd, 0, end));
    // textAfter is set only when a break was found, so this cannot occur together with NoLineEnd.
    if (first.textAfter) problems.push_back(problemAt(ProblemCode::TextAfterLine, 0, end));
    return problems;
}

} // namespace Vornhollow::PrefsLine
