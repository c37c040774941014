/*
 * Turns a JSON tree into text by trying each value on one line first and opening it up only when
 * it is too long. writeValue asks writeCompact for the one-line form; if that does not fit, it
 * writes the brackets on lines of their own and calls itself for each member, two spaces deeper.
 * Both append to one string handed down through the calls, so the order of the calls is the order
 * of the text.
 */
#include "mapgen/writers/json_writer.h"

#include "engine/core/portable/float_chars.h"

#include <cmath>

namespace mapgen {

namespace {
// Counted in bytes, without the comma that may follow a value, so a line can reach 101.
constexpr size_t LineWidth = 100;

void writeNumber(double v, std::string& out) {
    if (v == 0) v = 0; // no "-0"
    char buffer[32];
    // Below 1e15 a whole double fits a long long exactly, so the cast loses nothing: 3.0 is
    // written as 3, while 0.5 takes the floating-point path.
    const bool whole = std::floor(v) == v && std::fabs(v) < 1e15;
    const auto r = whole ? engine::toChars(buffer, buffer + sizeof buffer, static_cast<long long>(v))
                         : engine::toChars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, r.ptr);
}

// The library's escaping: quotes, backslashes and control characters.
void writeString(const std::string& s, std::string& out) {
    out += Json(s).dump();
}

void writeCompact(const Json& v, std::string& out) {
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : v.items()) {
            if (!first) out += ", ";
            first = false;
            writeString(key, out);
            out += ": ";
            writeCompact(value, out);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            writeCompact(v[i], out);
        }
        out += ']';
    } else if (v.is_string()) {
        writeString(v.get<std::string>(), out);
    } else if (v.is_number()) {
        writeNumber(v.get<double>(), out);
    } else if (v.is_boolean()) {
        out += v.get<bool>() ? "true" : "false";
    } else {
        out += "null";
    }
}

// `lead` is what stands on the line before the value (indentation and key).
void writeValue(const Json& v, size_t indent, size_t lead, std::string& out) {
    std::string compact;
    writeCompact(v, compact);
    // Scalars and empty containers have nothing to break, so they stay on the line however long
    // they are.
    if (!(v.is_object() || v.is_array()) || v.empty() || lead + compact.size() <= LineWidth) {
        out += compact;
        return;
    }
    const std::string inner(indent + 2, ' ');
    if (v.is_object()) {
        out += "{\n";
        size_t i = 0;
        for (const auto& [key, value] : v.items()) {
            out += inner;
            writeString(key, out);
            out += ": ";
            // The 4 stands for the key's two quotes, the colon and the space. Under the root, the
            // key "name" gives 2 + 4 + 4 = 10, which leaves 90 bytes for a value on the same line.
            writeValue(value, indent + 2, inner.size() + key.size() + 4, out);
            out += ++i < v.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + '}';
    } else {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += inner;
            writeValue(v[i], indent + 2, inner.size(), out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + ']';
    }
}
} // namespace

std::string writeSceneJson(const Json& document) {
    std::string out;
    writeValue(document, 0, 0, out);
    out += '\n';
    return out;
}

} // namespace mapgen
