/*
 * Reads a scene file and every prefab file reachable from it into one SceneSource, working on
 * files and JSON alone without creating objects. readSceneSource loads the main file through
 * Reader, which scans each parsed document for prefab names and loads those in turn. Read and
 * parse failures are stored as text in the document's error rather than thrown. A final pass over
 * the loaded documents estimates how much there is to build.
 */
#include "engine/scene_source.h"

#include <fstream>
#include <set>
#include <sstream>

namespace engine {

// Accepts relative names that stay below the scene directory: "levels/a.json" passes, "../a.json"
// and "/a.json" do not.
bool isSafeSceneFileName(const std::string& name) {
    // Backslashes are refused on every platform, since only some treat them as separators and a
    // name should mean the same everywhere.
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    const std::filesystem::path path(name);
    // On Windows "C:a.json" has a root name without being absolute, so the three tests are not
    // redundant.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path)
        if (part == ".." || part == ".") return false;
    return true;
}

namespace {
// "syntax error while parsing ..." out of the library's "[json.exception...] parse error at
// line 1, column 2: syntax error ...".
std::string parseMessage(const std::string& what) {
    // The search for ": " starts at "column " because the location comes before the message. Text
    // without that location is cut after "] ", or else kept whole.
    const size_t column = what.find("column ");
    if (column != std::string::npos) {
        const size_t colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

void lineAndColumn(const std::string& text, size_t byte, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}
} // namespace

SceneDocument readSceneDocument(const std::filesystem::path& directory, const std::string& name) {
    SceneDocument doc;
    doc.name = name;
    // Binary mode keeps the text byte for byte, so the parser's offset fits the file.
    std::ifstream in(directory / name, std::ios::binary);
    if (!in) {
        doc.error = name + ": cannot read the file (missing or unreadable)";
        return doc;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        doc.root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        size_t line = 0, column = 0;
        lineAndColumn(text, e.byte, line, column);
        doc.error = name + ":" + std::to_string(line) + ":" + std::to_string(column) +
                    ": invalid JSON: " + parseMessage(e.what());
    }
    return doc;
}

namespace {
struct Reader {
    SceneSource& source;

    // Loads a document once; returns it, or null when it cannot be used.
    const SceneDocument* load(const std::string& name) {
        auto it = source.files.find(name);
        // The entry is stored before its prefabs are scanned, so a prefab cycle finds it and
        // stops. Failed documents stay stored too and are not read again. Scanning inserts more
        // entries while `it` is in use, so the container must keep iterators valid across
        // insertions.
        if (it == source.files.end()) {
            it = source.files.emplace(name, readSceneDocument(source.directory, name)).first;
            if (it->second.error.empty()) scanDocument(it->second);
        }
        return it->second.error.empty() ? &it->second : nullptr;
    }

    void scanDocument(const SceneDocument& doc) {
        const Json& root = doc.root;
        if (!root.is_object()) return;
        if (auto objects = root.find("objects"); objects != root.end())
            scanList(*objects);
        else
            scanObject(root); // a prefab is one object
    }

    void scanList(const Json& list) {
        if (!list.is_array()) return;
        for (const Json& object : list) scanObject(object);
    }

    void scanObject(const Json& object) {
        if (!object.is_object()) return;
        if (auto prefab = object.find("prefab"); prefab != object.end() && prefab->is_string()) {
            const std::string name = prefab->get<std::string>();
            // The result is not needed here: a file that fails keeps its error in its own entry,
            // and the scan goes on.
            if (isSafeSceneFileName(name)) load(name);
        }
        if (auto children = object.find("children"); children != object.end()) scanList(*children);
    }
};

// Objects and components in a list, prefab instances counted at the prefab's size.
size_t countWork(const SceneSource& source, const Json& object, std::set<std::string>& stack);

size_t countList(const SceneSource& source, const Json& list, std::set<std::string>& stack) {
    size_t n = 0;
    if (list.is_array())
        for (const Json& o : list) n += countWork(source, o, stack);
    return n;
}

// An object costs 1 plus 2 per component, plus its children and its prefab. An object with two
// components and a child with one costs 1 + 4 + 3 = 8; a bare instance of that as a prefab costs
// 9.
size_t countWork(const SceneSource& source, const Json& object, std::set<std::string>& stack) {
    if (!object.is_object()) return 0;
    size_t n = 1;
    if (auto c = object.find("components"); c != object.end() && c->is_array()) n += 2 * c->size();
    if (auto c = object.find("children"); c != object.end()) n += countList(source, *c, stack);
    if (auto p = object.find("prefab"); p != object.end() && p->is_string()) {
        const std::string name = p->get<std::string>();
        auto it = source.files.find(name);
        // The stack holds the files being counted on the current path. A prefab inside itself adds
        // nothing more, while the erase below lets a sibling instance count in full.
        if (it != source.files.end() && it->second.error.empty() && stack.insert(name).second) {
            n += countWork(source, it->second.root, stack);
            stack.erase(name);
        }
    }
    return n;
}
} // namespace

SceneSource readSceneSource(std::filesystem::path directory, std::string file) {
    SceneSource source;
    source.directory = std::move(directory);
    source.file = file;
    Reader reader{source};
    if (const SceneDocument* doc = reader.load(file)) {
        // Starting with the scene's own name keeps a prefab reference back to it from being
        // counted.
        std::set<std::string> stack{file};
        if (auto objects = doc->root.find("objects"); doc->root.is_object() && objects != doc->root.end())
            source.estimatedWork = countList(source, *objects, stack);
    }
    return source;
}

} // namespace engine
