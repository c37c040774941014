/*
 * Reads a skinned mesh from JSON into a ModelMesh and writes one back. Reading takes the bones
 * first, because the vertices' influences are indices into them, then checks the length of every
 * vertex list against the positions before filling the mesh one vertex at a time. The first thing
 * wrong is thrown as a MeshFault, which readModelMesh turns into its error text and an empty
 * result. Writing rounds the numbers and adjusts the weights so that they still sum to 1.
 */
#include "animation/skinning/model_mesh.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace animation {

namespace {
using Json = nlohmann::json;

struct MeshFault {
    std::string text;
};

// Finds a list and checks its length and each number, so that number() can convert entries without
// testing them. `count` is the number of entries of `per` numbers, or SIZE_MAX where the list
// itself sets it: normals for 10 vertices must hold 30 numbers, positions any multiple of 3. The
// reference points into `root` and lives no longer than it.
const Json& listOf(const Json& root, const char* name, size_t count, size_t per) {
    auto it = root.find(name);
    if (it == root.end() || !it->is_array()) throw MeshFault{"\"" + std::string(name) + "\" must be a list"};
    if (count != SIZE_MAX && it->size() != count * per)
        throw MeshFault{"\"" + std::string(name) + "\" must hold " + std::to_string(per) +
                        " numbers for each of " + std::to_string(count) + " vertices"};
    if (it->size() % per != 0)
        throw MeshFault{"\"" + std::string(name) + "\" must hold " + std::to_string(per) +
                        " numbers an entry"};
    for (size_t i = 0; i < it->size(); ++i)
        if (!(*it)[i].is_number() || !std::isfinite((*it)[i].get<double>()))
            throw MeshFault{"\"" + std::string(name) + "\": entry " + std::to_string(i) +
                            " is not a finite number"};
    return *it;
}

float number(const Json& list, size_t i) {
    return static_cast<float>(list[i].get<double>());
}

// Rounded to a step, whole numbers without a fraction, no "-0".
Json rounded(float v, double step) {
    // Multiplying by the step can leave noise in the last digits, and the second rounding, to
    // 1e-6, removes it, so a step should be no finer than that. With step 1e-4, 1.00004 becomes
    // the whole number 1.
    const double r = std::round(static_cast<double>(v) / step) * step;
    const double tidy = std::round(r * 1e6) / 1e6;
    if (tidy == 0) return 0;
    if (std::floor(tidy) == tidy) return static_cast<long long>(tidy);
    return tidy;
}

void wrapped(std::string& out, const char* name, const Json& numbers, bool last) {
    // Lines of about 100 characters, so that the file can be read and diffed.
    out += " \"" + std::string(name) + "\": [";
    size_t line = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const std::string n = numbers[i].dump();
        // `line` counts each number with its ", ": numbers of six characters take 8, so after
        // twelve it is 96, and the thirteenth would make 102 and starts a new line. A break
        // between numbers is plain whitespace to a JSON reader.
        if (line + n.size() > 100) {
            out += "\n  ";
            line = 0;
        }
        out += n;
        if (i + 1 < numbers.size()) out += ", ";
        line += n.size() + 2;
    }
    out += last ? "]\n" : "],\n";
}
} // namespace

std::optional<ModelMesh> readModelMesh(const std::string& text, std::string& error) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        ModelMesh mesh;
        auto bones = root.find("bones");
        // At most 255 bones, so that an index, 254 at the highest, fits the uint8_t of an
        // influence.
        if (bones == root.end() || !bones->is_array() || bones->empty() || bones->size() > 255)
            throw MeshFault{"\"bones\" must be a list of 1 to 255 bones"};
        for (size_t b = 0; b < bones->size(); ++b) {
            const Json& bone = (*bones)[b];
            const std::string where = "bone " + std::to_string(b);
            if (!bone.is_object() || !bone.contains("joint") || !bone["joint"].is_string())
                throw MeshFault{where + " needs a \"joint\" name"};
            MeshBone out{bone["joint"].get<std::string>(), {}};
            if (!bone.contains("inverseBind"))
                throw MeshFault{where + " (\"" + out.joint + "\") has no \"inverseBind\""};
            const Json& m = listOf(bone, "inverseBind", 1, 12);
            for (size_t i = 0; i < 12; ++i) out.inverseBind.m[i] = number(m, i);
            mesh.bones.push_back(std::move(out));
        }
        // The positions set the vertex count n that the other vertex lists must match; the
        // triangles have a length of their own. No positions gives n = 0, and then any triangle
        // index is refused below.
        const Json& positions = listOf(root, "positions", SIZE_MAX, 3);
        const size_t n = positions.size() / 3;
        const Json& normals = listOf(root, "normals", n, 3);
        const Json& uvs = listOf(root, "uvs", n, 2);
        const Json& colors = listOf(root, "colors", n, 3);
        const Json& influences = listOf(root, "influences", n, 4);
        const Json& weights = listOf(root, "weights", n, 4);
        const Json& triangles = listOf(root, "triangles", SIZE_MAX, 3);
        for (size_t i = 0; i < n; ++i) {
            mesh.positions.push_back(
                {number(positions, i * 3), number(positions, i * 3 + 1), number(positions, i * 3 + 2)});
            mesh.normals.push_back(
                {number(normals, i * 3), number(normals, i * 3 + 1), number(normals, i * 3 + 2)});
            mesh.uvs.push_back({number(uvs, i * 2), number(uvs, i * 2 + 1)});
            mesh.colors.push_back(
                {number(colors, i * 3), number(colors, i * 3 + 1), number(colors, i * 3 + 2), 1});
            SkinInfluence s;
            float sum = 0;
            for (size_t k = 0; k < 4; ++k) {
                const double bone = influences[i * 4 + k].get<double>();
                // Tested as a double before the cast, which would silently turn 1.5 into 1.
                if (bone < 0 || bone >= static_cast<double>(mesh.bones.size()) || std::floor(bone) != bone)
                    throw MeshFault{"vertex " + std::to_string(i) + " names bone " +
                                    influences[i * 4 + k].dump() + ", not one of the mesh's " +
                                    std::to_string(mesh.bones.size())};
                s.joints[k] = static_cast<uint8_t>(bone);
                s.weights[k] = number(weights, i * 4 + k);
                if (s.weights[k] < 0)
                    throw MeshFault{"vertex " + std::to_string(i) + " has a weight below 0"};
                sum += s.weights[k];
            }
            // Sums a little off 1 are expected from rounded decimals: three weights of 0.333 add
            // up to 0.999, pass, and become about 0.3333 each after the division. The test also
            // keeps `sum` away from 0.
            if (std::abs(sum - 1) > 0.01f)
                throw MeshFault{"vertex " + std::to_string(i) + "'s weights add up to " +
                                std::to_string(sum) + ", not 1"};
            for (float& w : s.weights) w /= sum;
            mesh.influences.push_back(s);
        }
        for (size_t i = 0; i < triangles.size(); ++i) {
            const double v = triangles[i].get<double>();
            // The same test as for bones, so each index kept names an existing vertex. A fault at
            // entry 7 is reported as triangle 2, as 7 / 3 is 2.
            if (v < 0 || v >= static_cast<double>(n) || std::floor(v) != v)
                throw MeshFault{"triangle " + std::to_string(i / 3) + " names vertex " + triangles[i].dump() +
                                ", not one of the " + std::to_string(n)};
            mesh.triangles.push_back(static_cast<uint32_t>(v));
        }
        return mesh;
    } catch (const MeshFault& fault) {
        error = fault.text;
        return std::nullopt;
    }
}

std::string writeModelMesh(const ModelMesh& mesh) {
    std::string out = "{\"bones\": [\n";
    for (size_t b = 0; b < mesh.bones.size(); ++b) {
        Json m = Json::array();
        for (float v : mesh.bones[b].inverseBind.m) m.push_back(rounded(v, 1e-5));
        Json bone = Json::object();
        bone["joint"] = mesh.bones[b].joint;
        bone["inverseBind"] = std::move(m);
        out += "  " + bone.dump() + (b + 1 < mesh.bones.size() ? ",\n" : "\n");
    }
    out += "],\n";
    Json positions = Json::array(), normals = Json::array(), uvs = Json::array(), colors = Json::array(),
         influences = Json::array(), weights = Json::array(), triangles = Json::array();
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        for (float v : {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z})
            positions.push_back(rounded(v, 1e-4));
        for (float v : {mesh.normals[i].x, mesh.normals[i].y, mesh.normals[i].z})
            normals.push_back(rounded(v, 1e-4));
        for (float v : {mesh.uvs[i].x, mesh.uvs[i].y}) uvs.push_back(rounded(v, 1e-4));
        // Alpha is not written; the reader sets it to 1.
        for (float v : {mesh.colors[i].r, mesh.colors[i].g, mesh.colors[i].b})
            colors.push_back(rounded(v, 1e-3));
        // The weights rounded so that they still add up to 1: the largest takes the remainder.
        const SkinInfluence& s = mesh.influences[i];
        // Three weights of 1/3 round to 0.3333 each and sum to 0.9999, so the first, which stays
        // `top` on a tie, becomes 0.3334.
        double w[4], sum = 0;
        size_t top = 0;
        for (size_t k = 0; k < 4; ++k) {
            w[k] = std::round(static_cast<double>(s.weights[k]) * 1e4) / 1e4;
            sum += w[k];
            if (s.weights[k] > s.weights[top]) top = k;
        }
        w[top] = std::round((w[top] + 1 - sum) * 1e4) / 1e4;
        for (size_t k = 0; k < 4; ++k) {
            // A weight that rounded to 0 is written with bone 0, so unused slots look the same
            // whatever they held; the reader accepts index 0 because it demands at least one bone.
            influences.push_back(w[k] == 0 ? 0 : s.joints[k]);
            weights.push_back(rounded(static_cast<float>(w[k]), 1e-4));
        }
    }
    for (uint32_t t : mesh.triangles) triangles.push_back(t);
    wrapped(out, "positions", positions, false);
    wrapped(out, "normals", normals, false);
    wrapped(out, "uvs", uvs, false);
    wrapped(out, "colors", colors, false);
    wrapped(out, "influences", influences, false);
    wrapped(out, "weights", weights, false);
    wrapped(out, "triangles", triangles, true);
    return out + "}\n";
}

} // namespace animation
