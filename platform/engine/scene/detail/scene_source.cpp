#include "engine/scene/detail/scene_source.h"

#include <deque>
#include <fstream>
#include <vector>

namespace engine {

bool isSafeSceneFileName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path)
        if (part == ".." || part == ".") return false;
    return true;
}

namespace {
// "syntax error while parsing ..." out of the library's "[json.exception...] parse error at
// line 1, column 2: syntax error ...".
std::string parseMessage(const std::string& what) {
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
    std::ifstream in(directory / name, std::ios::binary | std::ios::ate);
    if (!in) {
        doc.error = name + ": cannot read the file (missing or unreadable)";
        return doc;
    }
    std::string text(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        doc.error = name + ": cannot read the file";
        return doc;
    }
    doc.json = std::make_unique<JsonDocument>();
    std::string error;
    size_t byte = 0;
    if (!doc.json->parse(text, error, byte)) {
        size_t line = 0, column = 0;
        lineAndColumn(text, byte, line, column);
        doc.error = name + ":" + std::to_string(line) + ":" + std::to_string(column) +
                    ": invalid JSON: " + parseMessage(error);
        doc.json.reset();
    }
    return doc;
}

namespace {
struct Reader {
    SceneSource& source;

    // Loads a document once; returns it, or null when it cannot be used.
    const SceneDocument* load(const std::string& name) {
        auto it = source.files.find(name);
        if (it == source.files.end()) {
            it = source.files.emplace(name, readSceneDocument(source.directory, name)).first;
            if (it->second.error.empty()) scanDocument(it->second);
        }
        return it->second.error.empty() ? &it->second : nullptr;
    }

    // Every prefab the document names, read in turn. A loop of its own rather than recursion:
    // objects may nest deeper than the stack reaches.
    void scanDocument(const SceneDocument& doc) {
        const JsonValue root = doc.root();
        if (!root.isObject()) return;
        std::vector<JsonValue> pending;
        if (JsonValue objects = root.find("objects"))
            pushList(pending, objects);
        else
            pending.push_back(root); // a prefab is one object
        std::vector<std::string> prefabs;
        while (!pending.empty()) {
            const JsonValue object = pending.back();
            pending.pop_back();
            if (!object.isObject()) continue;
            if (JsonValue prefab = object.find("prefab"); prefab.isString()) {
                std::string name(prefab.asString());
                if (isSafeSceneFileName(name)) prefabs.push_back(std::move(name));
            }
            if (JsonValue children = object.find("children")) pushList(pending, children);
        }
        // After the walk: loading may grow the map, and the walk holds none of its entries.
        for (const std::string& name : prefabs) load(name);
    }

    static void pushList(std::vector<JsonValue>& pending, JsonValue list) {
        if (!list.isArray()) return;
        for (size_t i = list.size(); i-- > 0;) pending.push_back(list[i]);
    }
};

// Objects and components under a list, prefab instances counted at the prefab's size (a
// prefab inside its own instance is not counted again).
size_t countWork(const SceneSource& source, JsonValue objects, const std::string& file) {
    struct Chain { // the prefabs around an object, innermost first
        const std::string* name;
        const Chain* outer;
    };
    std::deque<Chain> chains;
    chains.push_back({&file, nullptr});
    std::vector<std::pair<JsonValue, const Chain*>> pending;
    auto pushList = [&](JsonValue list, const Chain* chain) {
        for (size_t i = 0; i < list.size() && list.isArray(); ++i) pending.push_back({list[i], chain});
    };
    pushList(objects, &chains.back());
    size_t n = 0;
    while (!pending.empty()) {
        const auto [object, chain] = pending.back();
        pending.pop_back();
        if (!object.isObject()) continue;
        ++n;
        if (JsonValue c = object.find("components"); c.isArray()) n += 2 * c.size();
        if (JsonValue c = object.find("children")) pushList(c, chain);
        if (JsonValue p = object.find("prefab"); p.isString()) {
            auto it = source.files.find(std::string(p.asString()));
            if (it == source.files.end() || !it->second.error.empty()) continue;
            bool inside = false;
            for (const Chain* c = chain; c && !inside; c = c->outer) inside = *c->name == it->first;
            if (inside) continue;
            chains.push_back({&it->first, chain});
            pending.push_back({it->second.root(), &chains.back()});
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
        if (JsonValue objects = doc->root().find("objects"))
            source.estimatedWork = countWork(source, objects, source.files.find(file)->first);
    }
    return source;
}

} // namespace engine
