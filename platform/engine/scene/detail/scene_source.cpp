#include "engine/scene/detail/scene_source.h"

#include "engine/core/files.h"

#include <algorithm>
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
    std::string why;
    const std::optional<std::string> read = readFile(directory / name, &why);
    if (!read) {
        doc.error = name + ": cannot read the file: " + why;
        return doc;
    }
    const std::string& text = *read;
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
// What one file holds itself, and the prefab instances in it. An instance is one object with
// its prefab's root, so the prefab's count holds it.
struct FileCount {
    size_t objects = 0, components = 0;
    std::map<std::string, size_t> instances; // prefab file -> how many times it is used
};

struct Reader {
    SceneSource& source;
    std::map<std::string, FileCount> counts;

    // Loads a document and every prefab reached from it, each once; returns the document, or
    // null when it cannot be used. A queue rather than recursion: prefabs may chain through more
    // files than the stack reaches.
    const SceneDocument* load(const std::string& first) {
        std::vector<std::string> queue{first};
        while (!queue.empty()) {
            std::string name = std::move(queue.back());
            queue.pop_back();
            if (source.files.count(name)) continue;
            const auto it = source.files.emplace(name, readSceneDocument(source.directory, name)).first;
            if (it->second.error.empty()) scanDocument(it->second, queue);
        }
        const SceneDocument& doc = source.files.find(first)->second;
        return doc.error.empty() ? &doc : nullptr;
    }

    // Counts the document and queues every prefab it names. A loop of its own rather than
    // recursion: objects may nest deeper than the stack reaches.
    void scanDocument(const SceneDocument& doc, std::vector<std::string>& queue) {
        const JsonValue root = doc.root();
        if (!root.isObject()) return;
        std::vector<JsonValue> pending;
        if (JsonValue objects = root.find("objects"))
            pushList(pending, objects);
        else
            pending.push_back(root); // a prefab is one object
        FileCount count;
        while (!pending.empty()) {
            const JsonValue object = pending.back();
            pending.pop_back();
            if (!object.isObject()) continue;
            bool instance = false;
            if (JsonValue prefab = object.find("prefab"); prefab.isString()) {
                std::string name(prefab.asString());
                instance = isSafeSceneFileName(name);
                if (instance) ++count.instances[std::move(name)];
            }
            if (!instance) ++count.objects;
            if (JsonValue c = object.find("components"); c.isArray()) count.components += c.size();
            if (JsonValue children = object.find("children")) pushList(pending, children);
        }
        for (const auto& [name, n] : count.instances)
            if (!source.files.count(name)) queue.push_back(name);
        counts[doc.name] = std::move(count);
    }

    static void pushList(std::vector<JsonValue>& pending, JsonValue list) {
        if (!list.isArray()) return;
        for (size_t i = list.size(); i-- > 0;) pending.push_back(list[i]);
    }
};

// Sums that stop just past the cap: a few short files can multiply out beyond any integer.
constexpr size_t kPastCap = SceneSource::MaxObjectsAndComponents + 1;
size_t cappedSum(size_t a, size_t b) {
    return std::min(a + b, kPastCap); // both at most kPastCap: no overflow
}
size_t cappedProduct(size_t count, size_t each) {
    return each != 0 && count > kPastCap / each ? kPastCap : std::min(count * each, kPastCap);
}

// The objects and components of `file` with every prefab expanded, each file summed once (a
// prefab inside its own instance adds nothing: the builder refuses it). Walks the files with a
// stack of its own, as prefabs may chain through more files than the stack reaches. Sets
// `tooLarge` to the innermost file that passes the cap.
std::pair<size_t, size_t> expandedSize(const Reader& reader, const std::string& file, std::string& tooLarge) {
    struct Total {
        size_t objects = 0, components = 0;
        bool open = false, done = false;
    };
    std::map<std::string, Total> totals;
    std::vector<const std::string*> stack{&file};
    while (!stack.empty()) {
        const std::string& name = *stack.back();
        Total& total = totals[name];
        const auto count = reader.counts.find(name);
        if (total.done || count == reader.counts.end()) { // an unusable file: the builder says why
            total.done = true;
            stack.pop_back();
            continue;
        }
        if (!total.open) {
            total.open = true;
            for (const auto& [prefab, n] : count->second.instances) {
                const auto it = totals.find(prefab);
                if (it == totals.end() || (!it->second.open && !it->second.done)) stack.push_back(&prefab);
            }
            continue;
        }
        // Every prefab it uses is summed by now, or open around it.
        total.objects = std::min(count->second.objects, kPastCap);
        total.components = std::min(count->second.components, kPastCap);
        for (const auto& [prefab, n] : count->second.instances) {
            const Total& inner = totals[prefab];
            if (!inner.done) continue;
            total.objects = cappedSum(total.objects, cappedProduct(n, inner.objects));
            total.components = cappedSum(total.components, cappedProduct(n, inner.components));
        }
        total.done = true;
        if (tooLarge.empty() &&
            cappedSum(total.objects, total.components) > SceneSource::MaxObjectsAndComponents)
            tooLarge = name;
        stack.pop_back();
    }
    const Total& scene = totals[file];
    return {scene.objects, scene.components};
}
} // namespace

SceneSource readSceneSource(std::filesystem::path directory, std::string file) {
    SceneSource source;
    source.directory = std::move(directory);
    source.file = file;
    Reader reader{source, {}};
    if (reader.load(file)) {
        std::string tooLarge;
        const auto [objects, components] = expandedSize(reader, file, tooLarge);
        if (!tooLarge.empty())
            source.error = tooLarge + ": more than " + std::to_string(SceneSource::MaxObjectsAndComponents) +
                           " objects and components once its prefabs are expanded, the most a scene may hold";
        else
            source.estimatedWork = objects + 2 * components;
    }
    return source;
}

} // namespace engine
