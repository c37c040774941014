/*
 * Works on the save file from the command line: the arguments are split into a command and its
 * words, the file is read and parsed once into a SaveFile, and one command function gets that
 * result and returns the exit code. The game's own key list, built from the field list of
 * DataCentre, tells which kind each key should have. Showing, getting and checking only read the
 * SaveFile, while setting splices one entry into the first line, parses the result again and then
 * replaces the file. Results go to out, and usage errors and file failures to err.
 */
#include "storage/save_tool.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "storage/data_centre.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace Vornhollow {

namespace {
// Every line the tool writes to the error stream starts so, as the program's other errors do.
constexpr const char* ErrorStart = "vornhollow: save: ";

constexpr const char* Usage = "usage: vornhollow save [--data-dir DIR] show\n"
                              "       vornhollow save [--data-dir DIR] get KEY\n"
                              "       vornhollow save [--data-dir DIR] set KEY KIND VALUE\n"
                              "       vornhollow save [--data-dir DIR] check\n"
                              "KIND: System.String, System.Int32, System.Single, System.Boolean\n"
                              "      (or string, int, float, bool)\n";

// Tries the file's own kind names first, then the four short forms. The match is exact, so "Int"
// gives nullopt, which set turns into a usage error.
std::optional<PrefKind> kindArgument(const std::string& text) {
    if (auto kind = PrefsLine::kindFromName(text)) return kind;
    if (text == "string") return PrefKind::String;
    if (text == "int") return PrefKind::Int32;
    if (text == "float") return PrefKind::Single;
    if (text == "bool") return PrefKind::Boolean;
    return std::nullopt;
}

// The kind the game expects for a key, or nullopt for a key that is not in its list. Callers take
// nullopt as "nothing to compare with", not as an error, so foreign keys can be read and set.
std::optional<PrefKind> schemaKind(const std::string& key) {
    for (const auto& [name, kind] : storedKeys())
        if (name == key) return kind;
    return std::nullopt;
}

// The save file as read: its content, first line and parse.
struct SaveFile {
    std::string path;
    std::string content;
    PrefsLine::FirstLine first;
    PrefsLine::ParsedLine parsed;

    // The entry each key resolves to: the last one with that key.
    std::map<std::string, const PrefsLine::ParsedEntry*> effective() const {
        // The pointers lead into parsed.entries, so the table is valid only while this SaveFile
        // lives and its entries are not changed. Later entries overwrite earlier ones: with the
        // same key at entries 2 and 7, the table holds entry 7.
        std::map<std::string, const PrefsLine::ParsedEntry*> table;
        for (const PrefsLine::ParsedEntry& entry : parsed.entries) table[entry.key] = &entry;
        return table;
    }
};

// Reads the file into file. Returns false, with the reason on err, when it cannot be read.
bool readSaveFile(SaveFile& file, bool mustExist, std::ostream& err) {
    // With an error code passed in, exists reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(file.path, ec)) {
        // Content and parse stay empty here, so set starts from an empty line and creates the file
        // when it writes.
        if (!mustExist) return true;
        err << ErrorStart << "no save file at " << file.path << "\n";
        return false;
    }
    std::string why;
    std::optional<std::string> content = engine::readFile(file.path, &why);
    if (!content) {
        err << ErrorStart << "cannot read " << file.path << ": " << why << "\n";
        return false;
    }
    file.content = std::move(*content);
    file.first = PrefsLine::firstLine(file.content);
    // Only the first line is parsed. Whatever follows it stays in content, from where set copies
    // it back.
    file.parsed = PrefsLine::parse(file.first.line);
    return true;
}

// Compares the entry in effect for each key with the kind the game expects. Earlier duplicates are
// not looked at, and neither are keys outside the game's list or entries without a readable value,
// which have no kind to compare.
std::vector<std::string> schemaProblems(const SaveFile& file) {
    std::vector<std::string> problems;
    for (const auto& [key, entry] : file.effective()) {
        const std::optional<PrefKind> wanted = schemaKind(key);
        if (!wanted || !entry->stored.value || PrefsLine::kindOf(*entry->stored.value) == *wanted) continue;
        problems.push_back("entry " + std::to_string(entry->number) + ": key \"" + key + "\" is " +
                           entry->kindText + ", but the game reads it as " +
                           std::string(PrefsLine::kindName(*wanted)) + " and uses its own value instead");
    }
    return problems;
}

int show(const SaveFile& file, std::ostream& out, std::ostream& err) {
    const auto table = file.effective();
    // The starting widths are the lengths of the headings "key" and "kind". As no cell is then
    // wider than its column, the unsigned subtractions in row cannot wrap around.
    std::size_t keyWidth = 3, kindWidth = 4;
    for (const auto& [key, entry] : table) {
        keyWidth = std::max(keyWidth, key.size());
        kindWidth = std::max(kindWidth, entry->kindText.size());
    }
    auto row = [&](const std::string& key, const std::string& kind, const std::string& value) {
        // Pads to the column width plus two spaces: with keyWidth 5, the heading "key" is followed
        // by 5 - 3 + 2 = 4 spaces.
        out << key << std::string(keyWidth - key.size() + 2, ' ') << kind
            << std::string(kindWidth - kind.size() + 2, ' ') << value << "\n";
    };
    row("key", "kind", "value");
    // Rows come in the order of the map, sorted by key, not in the order of the file.
    for (const auto& [key, entry] : table)
        row(key, entry->kindText,
            entry->stored.value ? PrefsLine::textForm(*entry->stored.value)
                                : entry->valueText + "  (not readable)");
    // Adds up the same three sources that check lists, so both commands give the same number. The
    // hint goes to err to keep the table on out unmixed, and the exit code stays 0.
    const std::size_t problems = PrefsLine::lineEndProblems(file.first).size() + file.parsed.problems.size() +
                                 schemaProblems(file).size();
    if (problems > 0)
        err << ErrorStart << problems << (problems == 1 ? " problem" : " problems") << " in " << file.path
            << "; run 'vornhollow save check' for details\n";
    return 0;
}

// Prints the bare value and nothing else on out, so that a script can take it as it is. A missing
// key and an unreadable value both give 1, with the reason on err.
int get(const SaveFile& file, const std::string& key, std::ostream& out, std::ostream& err) {
    const auto table = file.effective();
    auto it = table.find(key);
    if (it == table.end()) {
        err << ErrorStart << "no entry \"" << key << "\" in " << file.path << "\n";
        return 1;
    }
    const PrefsLine::ParsedEntry& entry = *it->second;
    if (!entry.stored.value) {
        err << ErrorStart << "entry " << entry.number << " \"" << key << "\" has no readable value (\""
            << entry.valueText << "\" as " << entry.kindText << ")\n";
        return 1;
    }
    out << PrefsLine::textForm(*entry.stored.value) << "\n";
    return 0;
}

// Refuses bad input before touching the file, then builds the new line in memory, parses it as a
// test and only then writes. Each refusal returns 2 and leaves the file as it was.
int set(SaveFile& file, const std::string& key, const std::string& kindText, const std::string& valueText,
        std::ostream& out, std::ostream& err) {
    const std::optional<PrefKind> kind = kindArgument(kindText);
    if (!kind) {
        err << ErrorStart << "unknown kind \"" << kindText << "\"\n" << Usage;
        return 2;
    }
    if (PrefsLine::hasLineBreak(key) || PrefsLine::hasLineBreak(valueText)) {
        err << ErrorStart << "refused: a key or value cannot hold a line break (the save file is one line)\n";
        return 2;
    }
    std::optional<PrefValue> value = PrefsLine::parseValue(*kind, valueText);
    if (!value) {
        err << ErrorStart << "\"" << valueText << "\" is not a valid " << PrefsLine::kindName(*kind) << "\n";
        return 2;
    }
    // Only a note: the entry is still written with the kind that was asked for.
    if (auto wanted = schemaKind(key); wanted && *wanted != *kind)
        err << ErrorStart << "note: the game reads \"" << key << "\" as " << PrefsLine::kindName(*wanted)
            << " and will ignore this entry\n";

    // Only the entry in question changes; every other byte of the line stays as it was.
    std::string entryText;
    PrefsLine::appendEntry(entryText, key, PrefsLine::StoredEntry{value, {}});
    const std::string_view line = file.first.line;
    std::string newLine;
    const auto table = file.effective();
    // begin and end are offsets into the line, with end just past the entry. For an entry from 10
    // to 30 in a line of 100 bytes, the first 10 and the last 70 bytes are kept. Of several
    // entries with this key the last is replaced, as that is the one in effect.
    if (auto it = table.find(key); it != table.end()) {
        newLine = std::string(line.substr(0, it->second->begin)) + entryText +
                  std::string(line.substr(it->second->end));
    } else {
        // The game ignores a cut separator at the end of the line; appending after it would not work.
        std::string_view kept = line;
        for (const PrefsLine::Problem& problem : file.parsed.problems)
            if (problem.code == PrefsLine::ProblemCode::CutSeparator) kept.remove_suffix(2);
        // The first entry of an empty line gets no separator before it.
        newLine =
            kept.empty() ? entryText : std::string(kept) + std::string(PrefsLine::EntrySeparator) + entryText;
    }
    // A hand-made line can end in a way that would swallow the new entry; never write that.
    const PrefsLine::ParsedLine check = PrefsLine::parse(newLine);
    // Searches from the back, because the last entry with a key is the one effective() would pick.
    auto last = std::find_if(check.entries.rbegin(), check.entries.rend(),
                             [&](const PrefsLine::ParsedEntry& e) { return e.key == key; });
    // The entry must come back with the same key, kind and text form. If the end of the old line
    // had absorbed it, it would be missing or different here, and nothing is written.
    if (last == check.entries.rend() || !last->stored.value ||
        PrefsLine::kindOf(*last->stored.value) != *kind ||
        PrefsLine::textForm(*last->stored.value) != PrefsLine::textForm(*value)) {
        err << ErrorStart << "cannot add the entry to " << file.path
            << " without changing others; run 'vornhollow save check'\n";
        return 2;
    }
    std::string content = newLine + "\n";
    // Puts back the text after the first line, which was never parsed, so that changing one entry
    // does not drop it.
    if (file.first.textAfter) content += file.content.substr(file.first.restBegin);
    // An empty string means success; otherwise it holds the reason.
    const std::string error = engine::writeFileAtomically(file.path, content);
    if (!error.empty()) {
        err << ErrorStart << "cannot write " << file.path << ": " << error << "\n";
        return 2;
    }
    out << key << " = " << PrefsLine::textForm(*value) << " (" << PrefsLine::kindName(*kind) << ")\n";
    return 0;
}

// Gathers all problems before printing, so the total can follow the list and decide the exit code.
int check(const SaveFile& file, std::ostream& out) {
    std::vector<std::string> problems;
    for (const PrefsLine::Problem& problem : PrefsLine::lineEndProblems(file.first))
        problems.push_back(PrefsLine::describe(problem));
    for (const PrefsLine::Problem& problem : file.parsed.problems)
        problems.push_back(PrefsLine::describe(problem));
    for (std::string& problem : schemaProblems(file)) problems.push_back(std::move(problem));
    for (const std::string& problem : problems) out << file.path << ": " << problem << "\n";
    if (!problems.empty()) {
        out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
        return 1;
    }
    // Counts distinct keys, so an entry repeated under one key counts once.
    const size_t entries = file.effective().size();
    out << "ok: " << entries << (entries == 1 ? " entry\n" : " entries\n");
    return 0;
}

} // namespace

namespace {

using KeyList = std::vector<std::pair<std::string, PrefKind>>;

// The keys one field of the record is stored under, by the field's type.
void addKeys(KeyList& keys, const char* key, int) {
    // The last parameter has no name because only its type matters: it selects the overload and so
    // the kind.
    keys.emplace_back(key, PrefKind::Int32);
}
// Needed beside the int overload, since a bool would otherwise convert to int and its key be
// listed as Int32.
void addKeys(KeyList& keys, const char* key, bool) {
    keys.emplace_back(key, PrefKind::Boolean);
}
// Each element has a key of its own, the tag followed by its index from 0: an array of three under
// "Tag" gives Tag0, Tag1 and Tag2.
template <std::size_t N> void addKeys(KeyList& keys, const char* tag, const std::array<bool, N>&) {
    for (std::size_t i = 0; i < N; ++i) keys.emplace_back(tag + std::to_string(i), PrefKind::Boolean);
}

} // namespace

const std::vector<std::pair<std::string, PrefKind>>& storedKeys() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const KeyList keys = [] {
        KeyList k;
// Turns each field into a call of addKeys with its name as text and the field itself, whose type
// picks the overload. A field added to the list thus gets its keys here by itself, provided its
// type has an overload.
#define VH_FIELD_KEYS(type, name, ...) addKeys(k, #name, DataCentre::name);
        VH_DATA_CENTRE_STORED_FIELDS(VH_FIELD_KEYS)
#undef VH_FIELD_KEYS
        return k;
    }();
    return keys;
}

int runSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::string> words;
    // Options may stand before, between or after the command's words, and a repeated --data-dir
    // replaces the earlier one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 == args.size()) {
                err << ErrorStart << "--data-dir needs a directory\n" << Usage;
                return 2;
            }
            // Steps over the directory as well, so that it is not taken for a command word.
            dataDir = args[++i];
        } else if (args[i].rfind("--data-dir=", 0) == 0) {
            // 11 is the length of "--data-dir=".
            dataDir = args[i].substr(11);
        } else if (args[i] == "--help" || args[i] == "-h" || args[i] == "help") {
            out << Usage;
            return 0;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) {
        err << ErrorStart << "a command is needed: show, get, set or check\n" << Usage;
        return 2;
    }
    const std::string& command = words[0];
    // The number of words including the command itself, which is why the message below subtracts
    // one: set needs 4 words and "takes 3 values".
    const std::size_t wanted = command == "get" ? 2 : command == "set" ? 4 : 1;
    // Checking the count here is what makes words[1] to words[3] valid in the calls below.
    if ((command != "show" && command != "get" && command != "set" && command != "check") ||
        words.size() != wanted) {
        if (command != "show" && command != "get" && command != "set" && command != "check")
            err << ErrorStart << "unknown command \"" << command << "\"\n";
        else
            err << ErrorStart << command << " takes " << wanted - 1 << (wanted == 2 ? " value" : " values")
                << "\n";
        err << Usage;
        return 2;
    }

    SaveFile file;
    file.path = ((dataDir ? *dataDir : engine::Application::persistentDataPath()) / "a.bin").string();
    // Only set may begin without a save file; for the other commands a missing one is an error.
    if (!readSaveFile(file, command != "set", err)) return 2;
    if (command == "show") return show(file, out, err);
    if (command == "get") return get(file, words[1], out, err);
    if (command == "set") return set(file, words[1], words[2], words[3], out, err);
    return check(file, out);
}

} // namespace Vornhollow
