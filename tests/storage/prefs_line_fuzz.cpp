// libFuzzer target for the read of the save file's first line. Beyond not crashing, it checks that
// what the store would write back from any input reads back to the same table, so a damaged file
// can never turn into a different one at the next save.

#include "engine/core/portable/bit_cast.h"
#include "storage/prefs_line.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace Vornhollow;

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// The replacement the format describes, one step after the other.
std::string replaceAll(std::string_view text, char from, std::string_view to) {
    std::string out;
    for (char c : text) {
        if (c == from)
            out += to;
        else
            out.push_back(c);
    }
    return out;
}

bool sameValue(const std::optional<PrefValue>& a, const std::optional<PrefValue>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->index() != b->index()) return false;
    if (const float* fa = std::get_if<float>(&*a)) {
        const float fb = std::get<float>(*b);
        if (std::isnan(*fa)) return std::isnan(fb) && std::signbit(*fa) == std::signbit(fb);
        return engine::bitCast<std::uint32_t>(*fa) == engine::bitCast<std::uint32_t>(fb);
    }
    return *a == *b;
}

std::map<std::string, PrefsLine::StoredEntry> tableOf(const PrefsLine::ParsedLine& parsed) {
    std::map<std::string, PrefsLine::StoredEntry> table;
    for (const PrefsLine::ParsedEntry& entry : parsed.entries) table[entry.key] = entry.stored;
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const PrefsLine::FirstLine first = PrefsLine::firstLine(content);
    require(!PrefsLine::hasLineBreak(first.line), "the first line holds no line break");
    for (const PrefsLine::Problem& problem : PrefsLine::lineEndProblems(first))
        (void)PrefsLine::describe(problem);

    const PrefsLine::ParsedLine parsed = PrefsLine::parse(first.line);
    for (const PrefsLine::Problem& problem : parsed.problems) {
        require(problem.offset <= first.line.size(), "a problem lies on the line");
        require(!PrefsLine::describe(problem).empty(), "every problem is described");
    }

    // Write the table back as the store does (in reverse order too: the store's order is
    // arbitrary) and read it again.
    const auto table = tableOf(parsed);
    for (bool reverse : {false, true}) {
        std::string line;
        auto add = [&](const auto& item) {
            if (!line.empty()) line += PrefsLine::EntrySeparator;
            PrefsLine::appendEntry(line, item.first, item.second);
        };
        if (reverse) {
            for (auto it = table.rbegin(); it != table.rend(); ++it) add(*it);
        } else {
            for (const auto& item : table) add(item);
        }
        require(!PrefsLine::hasLineBreak(line), "the written line holds no line break");
        const PrefsLine::ParsedLine again = PrefsLine::parse(line);
        for (const PrefsLine::Problem& problem : again.problems)
            require(problem.code == PrefsLine::ProblemCode::BadValue ||
                        problem.code == PrefsLine::ProblemCode::UnsupportedKind ||
                        problem.code == PrefsLine::ProblemCode::ExtraFields,
                    "a written line has only the problems of entries kept as read");
        const auto back = tableOf(again);
        require(back.size() == table.size(), "the same number of entries reads back");
        for (const auto& [key, entry] : table) {
            auto it = back.find(key);
            require(it != back.end(), "every key reads back");
            require(sameValue(it->second.value, entry.value), "every value reads back");
            require(it->second.raw == entry.raw, "entries without a value read back as they were");
        }
    }

    // Escaping: undone exactly, and the one-pass escape is the two replacements.
    const std::string text(first.line);
    const std::string escaped = PrefsLine::EscapeNonSeperators(text);
    require(escaped == replaceAll(replaceAll(text, ':', "\\:"), ';', "\\;"),
            "escape is the two replacements");
    require(PrefsLine::DeEscapeNonSeperators(escaped) == text, "unescape undoes escape");
    return 0;
}
