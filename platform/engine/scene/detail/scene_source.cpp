#include "engine/scene/detail/scene_source.h"

#include <fstream>
#include <set>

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

    void scanDocument(const SceneDocument& doc) {
        const JsonValue root = doc.root();
        if (!root.isObject()) return;
        if (JsonValue objects = root.find("objects"))
            scanList(objects);
        else
            scanObject(root); // a prefab is one object
    }

    void scanList(JsonValue list) {
        if (!list.isArray()) return;
        for (size_t i = 0; i < list.size(); ++i) scanObject(list[i]);
    }

    void scanObject(JsonValue object) {
        if (!object.isObject()) return;
        if (JsonValue prefab = object.find("prefab"); prefab.isString()) {
            const std::string name(prefab.asString());
            if (isSafeSceneFileName(name)) load(name);
        }
        if (JsonValue children = object.find("children")) scanList(children);
    }
};

// Objects and components in a list, prefab instances counted at the prefab's size.
size_t countWork(const SceneSource& source, JsonValue object, std::set<std::string>& stack);

size_t countList(const SceneSource& source, JsonValue list, std::set<std::string>& stack) {
    size_t n = 0;
    for (size_t i = 0; i < list.size() && list.isArray(); ++i) n += countWork(source, list[i], stack);
    return n;
}

size_t countWork(const SceneSource& source, JsonValue object, std::set<std::string>& stack) {
    if (!object.isObject()) return 0;
    size_t n = 1;
    if (JsonValue c = object.find("components"); c.isArray()) n += 2 * c.size();
    if (JsonValue c = object.find("children")) n += countList(source, c, stack);
    if (JsonValue p = object.find("prefab"); p.isString()) {
        const std::string name(p.asString());
        auto it = source.files.find(name);
        if (it != source.files.end() && it->second.error.empty() && stack.insert(name).second) {
            n += countWork(source, it->second.root(), stack);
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
        std::set<std::string> stack{file};
        if (JsonValue objects = doc->root().find("objects"))
            source.estimatedWork = countList(source, objects, stack);
    }
    return source;
}

} // namespace engine
