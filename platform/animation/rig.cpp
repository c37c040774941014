/*
 * Turns the JSON text of a rig into a checked Rig and writes a Rig back as text. Reading goes top
 * down: the joints become a Skeleton first, then each clip is read against it, its tracks' joint
 * names being resolved to indices. The helpers check a value before converting it and throw a
 * Fault at the first thing wrong, with a `where` string that gets more exact on the way down;
 * readRig turns that into an empty result and an error text. Writing goes from indices back to
 * names, with the numbers rounded.
 */
#include "animation/rig.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace animation {

// Returns the first match in file order; readRig refuses repeated names, so a rig it read has at
// most one. The pointer goes into `clips` and is valid only while that vector is left unchanged.
const Clip* Rig::clip(const std::string& name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {
using Json = nlohmann::json;

// Thrown inside reading with the place and the fault; readRig turns it into its error.
struct Fault {
    std::string text;
};

// Reads a flat list whose length is a multiple of `multiple`: with 4, eight numbers pass as two
// keys and six are refused. An empty list passes too, since 0 % 4 is 0, so callers check the count
// themselves.
std::vector<float> numbers(const Json& value, const std::string& where, size_t multiple) {
    if (!value.is_array()) throw Fault{where + " must be a list of numbers"};
    std::vector<float> out;
    out.reserve(value.size());
    for (const Json& v : value) {
        if (!v.is_number()) throw Fault{where + " must be a list of numbers"};
        const double d = v.get<double>();
        if (!std::isfinite(d)) throw Fault{where + " holds a number that is not finite"};
        out.push_back(static_cast<float>(d));
    }
    if (out.size() % multiple != 0)
        throw Fault{where + " must hold " + std::to_string(multiple) + " numbers a key"};
    return out;
}

engine::Vector3 vector3(const std::vector<float>& f, size_t i) {
    return {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
}

// Accepts a length within 0.01 of 1 and then divides by it, because decimals in a file are
// rounded: (0, 0, 0.7071, 0.7071) has length about 0.99999 and comes out as a unit. Four zeros
// have length 0 and are refused before the division.
engine::Quaternion rotation(const std::vector<float>& f, size_t i, const std::string& where) {
    const engine::Quaternion q{f[i * 4], f[i * 4 + 1], f[i * 4 + 2], f[i * 4 + 3]};
    const float n = std::sqrt(engine::Quaternion::Dot(q, q));
    if (std::abs(n - 1) > 0.01f)
        throw Fault{where + ": key " + std::to_string(i) + " is not a unit rotation"};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

const Json& member(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) throw Fault{where + " has no \"" + name + "\""};
    return *it;
}

// The type is tested before get<std::string>(), which throws nlohmann's own exception on another
// type, while readRig catches only Fault.
std::string text(const Json& object, const char* name, const std::string& where) {
    const Json& v = member(object, name, where);
    if (!v.is_string() || v.get<std::string>().empty())
        throw Fault{where + ": \"" + name + "\" must be a name"};
    return v.get<std::string>();
}

// Reads joints in file order; Skeleton::create then checks the list as a whole, such as for a
// repeated name, and its error becomes a Fault.
Skeleton readSkeleton(const Json& list) {
    if (!list.is_array()) throw Fault{"\"joints\" must be a list"};
    std::vector<Joint> joints;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        std::string where = "joint " + std::to_string(i);
        if (!j.is_object()) throw Fault{where + " must be an object"};
        Joint joint;
        joint.name = text(j, "name", where);
        where += " (\"" + joint.name + "\")";
        const Json& parent = member(j, "parent", where);
        if (!parent.is_null()) {
            if (!parent.is_string()) throw Fault{where + ": \"parent\" must be a joint's name or null"};
            // Only joints already read are searched, so a parent listed later, or the joint
            // itself, leaves joint.parent at -1 and is refused below. With root and hips read, a
            // third joint whose parent is "hips" gets 1.
            for (size_t p = 0; p < joints.size(); ++p)
                if (joints[p].name == parent.get<std::string>()) joint.parent = static_cast<int>(p);
            if (joint.parent < 0)
                throw Fault{where + ": its parent \"" + parent.get<std::string>() +
                            "\" is not an earlier joint"};
        }
        const std::vector<float> position =
            numbers(member(j, "position", where), where + ": \"position\"", 3);
        const std::vector<float> turn = numbers(member(j, "rotation", where), where + ": \"rotation\"", 4);
        // numbers() lets through any multiple, such as 6 position numbers or none, so the exact
        // counts are checked before the first key is taken.
        if (position.size() != 3 || turn.size() != 4)
            throw Fault{where + ": \"position\" needs 3 numbers and \"rotation\" 4"};
        joint.rest = {vector3(position, 0), rotation(turn, 0, where + ": \"rotation\"")};
        joints.push_back(std::move(joint));
    }
    std::string error;
    std::optional<Skeleton> skeleton = Skeleton::create(std::move(joints), error);
    if (!skeleton) throw Fault{error};
    return std::move(*skeleton);
}

// `where` is taken by value so that the joint's name can be added to it for this track's messages
// alone.
Track readTrack(const Json& t, const Skeleton& skeleton, float length, std::string where) {
    if (!t.is_object()) throw Fault{where + " must be an object"};
    const std::string name = text(t, "joint", where);
    where += " (\"" + name + "\")";
    Track track;
    track.joint = skeleton.find(name);
    if (track.joint < 0) throw Fault{where + ": the skeleton has no such joint"};
    track.times = numbers(member(t, "times", where), where + ": \"times\"", 1);
    if (track.times.empty()) throw Fault{where + " has no keys"};
    // Times must rise strictly, so no two keys share a time: 0, 0.5, 1 passes in a clip of length
    // 1, while 0, 0.5, 0.5 fails at key 2. The first key need not be at 0.
    for (size_t k = 0; k < track.times.size(); ++k) {
        const float time = track.times[k];
        if (time < 0 || time > length || (k > 0 && time <= track.times[k - 1]))
            throw Fault{where + ": key " + std::to_string(k) +
                        "'s time must be after the last and within the clip"};
    }
    const std::vector<float> turns = numbers(member(t, "rotations", where), where + ": \"rotations\"", 4);
    // The lists are tied together by index: three times need twelve rotation numbers, and key k
    // takes the four from 4k on.
    if (turns.size() != track.times.size() * 4)
        throw Fault{where + ": \"rotations\" needs one rotation a key"};
    for (size_t k = 0; k < track.times.size(); ++k) track.rotations.push_back(rotation(turns, k, where));
    // Without "positions" the translations stay empty, which writeRig takes as the sign to leave
    // the list out again.
    if (auto it = t.find("positions"); it != t.end()) {
        const std::vector<float> moves = numbers(*it, where + ": \"positions\"", 3);
        if (moves.size() != track.times.size() * 3)
            throw Fault{where + ": \"positions\" needs one position a key"};
        for (size_t k = 0; k < track.times.size(); ++k) track.translations.push_back(vector3(moves, k));
    }
    return track;
}

// The length is read before the tracks and events because the times of both are checked against
// it.
Clip readClip(const Json& c, const Skeleton& skeleton, size_t index) {
    std::string where = "clip " + std::to_string(index);
    if (!c.is_object()) throw Fault{where + " must be an object"};
    Clip clip;
    clip.name = text(c, "name", where);
    where = "clip \"" + clip.name + "\"";
    const Json& length = member(c, "length", where);
    if (!length.is_number() || !(length.get<double>() > 0) || !std::isfinite(length.get<double>()))
        throw Fault{where + ": \"length\" must be a number of seconds above 0"};
    clip.length = static_cast<float>(length.get<double>());
    if (auto it = c.find("loop"); it != c.end()) {
        if (!it->is_boolean()) throw Fault{where + ": \"loop\" must be true or false"};
        clip.loop = it->get<bool>();
    }
    const Json& tracks = member(c, "tracks", where);
    if (!tracks.is_array()) throw Fault{where + ": \"tracks\" must be a list"};
    std::set<int> joints;
    for (size_t i = 0; i < tracks.size(); ++i) {
        Track track = readTrack(tracks[i], skeleton, clip.length, where + ", track " + std::to_string(i));
        if (!joints.insert(track.joint).second)
            throw Fault{where + ", track " + std::to_string(i) + ": its joint has an earlier track"};
        clip.tracks.push_back(std::move(track));
    }
    if (auto it = c.find("events"); it != c.end()) {
        if (!it->is_array()) throw Fault{where + ": \"events\" must be a list"};
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& e = (*it)[i];
            const std::string at = where + ", event " + std::to_string(i);
            if (!e.is_object()) throw Fault{at + " must be an object"};
            ClipEvent event;
            event.name = text(e, "name", at);
            const Json& time = member(e, "time", at);
            // The time is compared after narrowing to float, as the clip's length was: in a clip
            // of length 0.7 an event at 0.7 would otherwise lie past the end, since 0.7 as a float
            // is slightly below 0.7 as a double.
            if (!time.is_number() || time.get<double>() < 0 ||
                static_cast<float>(time.get<double>()) > clip.length)
                throw Fault{at + ": \"time\" must be within the clip"};
            event.time = static_cast<float>(time.get<double>());
            clip.events.push_back(std::move(event));
        }
        // Events may stand in the file in any order and are put in time order here; the stable
        // sort keeps the file's order for events at the same time.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// Works in double so that the written decimals are short: 0.1f is about 0.100000001 as a double
// and comes out as 0.1. A value such as -0.000001 rounds to -0.0, which equals 0 and is replaced.
double rounded(float v) {
    const double r = std::round(static_cast<double>(v) * 1e5) / 1e5;
    return r == 0 ? 0.0 : r; // no "-0"
}

} // namespace

// Parsing is told not to throw, so broken JSON arrives as a discarded value. `error` is written
// only on failure; after success it holds what it held before.
std::optional<Rig> readRig(const std::string& source, std::string& error) {
    const Json root = Json::parse(source, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        Rig rig{readSkeleton(member(root, "joints", "the rig")), {}};
        const Json& clips = member(root, "clips", "the rig");
        if (!clips.is_array()) throw Fault{"\"clips\" must be a list"};
        std::set<std::string> names;
        for (size_t i = 0; i < clips.size(); ++i) {
            Clip clip = readClip(clips[i], rig.skeleton, i);
            if (!names.insert(clip.name).second) throw Fault{"clip \"" + clip.name + "\" is named twice"};
            rig.clips.push_back(std::move(clip));
        }
        return rig;
    } catch (const Fault& fault) {
        error = fault.text;
        return std::nullopt;
    }
}

// One joint, one track and one event a line, so that a change to a clip reads in a diff.
std::string writeRig(const Rig& rig) {
    using Ordered = nlohmann::ordered_json;
    auto numbersOf = [](std::initializer_list<float> values) {
        Ordered out = Ordered::array();
        for (float v : values) out.push_back(rounded(v));
        return out;
    };
    std::string out = "{\"joints\": [\n";
    for (size_t i = 0; i < rig.skeleton.joints().size(); ++i) {
        const Joint& j = rig.skeleton.joints()[i];
        const engine::Vector3 p = j.rest.translation;
        const engine::Quaternion q = j.rest.rotation;
        // ordered_json keeps members in the order they are set, where the plain json type would
        // sort them by name.
        Ordered joint;
        joint["name"] = j.name;
        joint["parent"] = j.parent < 0 ? Ordered(nullptr) : Ordered(rig.skeleton.joint(j.parent).name);
        joint["position"] = numbersOf({p.x, p.y, p.z});
        joint["rotation"] = numbersOf({q.x, q.y, q.z, q.w});
        out += "  " + joint.dump() + (i + 1 < rig.skeleton.joints().size() ? ",\n" : "\n");
    }
    out += "],\n\"clips\": [\n";
    for (size_t c = 0; c < rig.clips.size(); ++c) {
        const Clip& clip = rig.clips[c];
        Ordered head;
        head["name"] = clip.name;
        head["length"] = rounded(clip.length);
        head["loop"] = clip.loop;
        std::string text = head.dump();
        text.pop_back(); // the closing brace: the lists follow
        out += "  " + text + ",\n   \"events\": [";
        for (size_t e = 0; e < clip.events.size(); ++e) {
            Ordered event;
            event["time"] = rounded(clip.events[e].time);
            event["name"] = clip.events[e].name;
            out += (e ? ", " : "") + event.dump();
        }
        out += "],\n   \"tracks\": [\n";
        for (size_t i = 0; i < clip.tracks.size(); ++i) {
            const Track& t = clip.tracks[i];
            Ordered track;
            track["joint"] = rig.skeleton.joint(t.joint).name;
            Ordered times = Ordered::array(), turns = Ordered::array(), moves = Ordered::array();
            for (float time : t.times) times.push_back(rounded(time));
            for (const engine::Quaternion& q : t.rotations)
                for (float v : {q.x, q.y, q.z, q.w}) turns.push_back(rounded(v));
            for (const engine::Vector3& p : t.translations)
                for (float v : {p.x, p.y, p.z}) moves.push_back(rounded(v));
            track["times"] = std::move(times);
            track["rotations"] = std::move(turns);
            if (!t.translations.empty()) track["positions"] = std::move(moves);
            out += "    " + track.dump() + (i + 1 < clip.tracks.size() ? ",\n" : "\n");
        }
        // Closes the track list and the object whose brace was cut off above; the last clip gets
        // no comma, as JSON forbids one there.
        out += std::string("  ]}") + (c + 1 < rig.clips.size() ? ",\n" : "\n");
    }
    out += "]}\n";
    return out;
}

} // namespace animation
