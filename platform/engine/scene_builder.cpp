/*
 * Builds a scene's objects in a World from JSON documents already held in a SceneSource, a limited
 * amount of work per step() call. The first phase takes object tasks from a queue, creates each
 * object with its components and queues its children; the second sets the component fields. Fields
 * wait until all objects exist because a reference may name an object described later in the file.
 * A prefab instance is a stack of layers, innermost prefab first, and later layers override
 * earlier ones. Problems are thrown as BuildFailure, which step() turns into error_ and the end of
 * the build.
 */
#include "engine/scene_builder.h"

#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/transform.h"
#include "engine/world.h"

#include <algorithm>

namespace engine {

namespace {
// Carries a finished message with its file and object path. It does not derive from
// std::exception, so step() can catch it apart and leave its text as it is.
struct BuildFailure {
    std::string message;
};

// The whole set of keys an object may have; a key missing here is refused in applyObjectKeys even
// if a branch there handles it.
constexpr const char* kObjectKeys[] = {"id",       "name",  "tag",        "layer",    "active", "position",
                                       "rotation", "scale", "components", "children", "prefab"};

bool isObjectKey(const std::string& key) {
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string childPath(const GameObject* parent, const std::string& name) {
    return parent ? parent->path() + "/" + name : name;
}
} // namespace

std::string sceneLoadError(const std::string& sceneName, const std::string& detail) {
    return "cannot load scene \"" + sceneName + "\": " + detail;
}

// The shared source must be kept for the whole build, as layers hold pointers into its documents.
SceneBuilder::SceneBuilder(World& world, std::shared_ptr<const SceneSource> source, Scene& scene)
    : world_(world), source_(std::move(source)), scene_(scene) {}

// Always throws. Without a document the message starts with the scene's own file name; an empty
// path leaves the object part out.
void SceneBuilder::fail(const SceneDocument* doc, const std::string& objectPath, const std::string& detail) {
    std::string text = doc ? doc->name : source_->file;
    if (!objectPath.empty()) text += ": object \"" + objectPath + "\"";
    throw BuildFailure{text + ": " + detail};
}

float SceneBuilder::progress() const {
    if (phase_ == Phase::Done) return 1.0f;
    // The total is kept above done_, so it is never 0 and a low estimate cannot give 1 early: 120
    // done of an estimated 100 is 120/121, cut to 0.99 below.
    const size_t total = std::max(source_->estimatedWork, done_ + 1);
    return std::min(0.99f, static_cast<float>(done_) / static_cast<float>(total));
}

void SceneBuilder::start() {
    started_ = true;
    auto it = source_->files.find(source_->file);
    if (it == source_->files.end()) fail(nullptr, "", "cannot read the file");
    const SceneDocument& doc = it->second;
    if (!doc.error.empty()) throw BuildFailure{doc.error};
    if (!doc.root.is_object())
        fail(&doc, "", "a scene is {\"objects\": [...]}, got " + describeJson(doc.root));
    for (auto key = doc.root.begin(); key != doc.root.end(); ++key)
        if (key.key() != "objects")
            fail(&doc, "", "unknown key \"" + key.key() + "\"; a scene holds \"objects\"");
    const Json* objects = member(doc.root, "objects");
    if (!objects || !objects->is_array())
        fail(&doc, "", "\"objects\" must be a list, got " + (objects ? describeJson(*objects) : "nothing"));
    // Scope 0 belongs to the scene file, which the 0 in each Layer below refers to. Prefab scopes
    // follow it, and layers keep an index, which stays right as the list grows.
    scopes_.emplace_back();
    for (const Json& entry : *objects) objects_.push_back({{Layer{&entry, &doc, 0}}, nullptr});
    fields_.reserve(source_->estimatedWork / 2);
}

// Does about `budget` units and returns true when the build has ended, by success or by failure;
// error_ holds the message of a failure. Objects made before a failure are not removed here.
bool SceneBuilder::step(size_t budget) {
    if (phase_ == Phase::Done) return true;
    try {
        if (!started_) start();
        size_t spent = 0;
        while (phase_ == Phase::Objects && spent < budget) {
            if (objects_.empty()) {
                phase_ = Phase::Fields;
                break;
            }
            // Taken out of the queue before it is built, because buildObject appends the children
            // to the same queue.
            ObjectTask task = std::move(objects_.front());
            objects_.pop_front();
            const size_t before = fields_.size();
            buildObject(task);
            // An object costs 1 plus one per component added: with three components it is 4, and
            // their fields cost 3 more in the next phase. An object is never split, so a step can
            // pass its budget.
            const size_t work = 1 + fields_.size() - before;
            spent += work;
            done_ += work;
        }
        while (phase_ == Phase::Fields && spent < budget) {
            if (nextField_ == fields_.size()) {
                phase_ = Phase::Done;
                break;
            }
            setFields(fields_[nextField_++]);
            ++spent;
            ++done_;
        }
    } catch (const BuildFailure& failure) {
        error_ = failure.message;
        phase_ = Phase::Done;
    } catch (const std::exception& e) {
        error_ = source_->file + ": " + e.what();
        phase_ = Phase::Done;
    }
    return phase_ == Phase::Done;
}

// Replaces a prefab instance's base layer by the prefab's own description, as many times as
// prefabs nest; each instance gets its own id scope.
void SceneBuilder::expandPrefabs(ObjectTask& task, const std::string& path) {
    // Names expanded so far for this one object: if A is based on B and B on A, the second A is
    // found here and the loop ends with an error.
    std::vector<std::string> chain;
    for (;;) {
        const Layer& base = task.layers.front();
        const Json* prefab = member(*base.json, "prefab");
        if (!prefab) return;
        if (!prefab->is_string())
            fail(base.doc, path, "\"prefab\" must be a file name, got " + describeJson(*prefab));
        const std::string name = prefab->get<std::string>();
        if (!isSafeSceneFileName(name))
            fail(base.doc, path,
                 "prefab \"" + name + "\" must be a relative path inside the scenes directory");
        if (std::find(chain.begin(), chain.end(), name) != chain.end())
            fail(base.doc, path, "prefab \"" + name + "\" contains itself");
        chain.push_back(name);
        auto it = source_->files.find(name);
        if (it == source_->files.end()) fail(base.doc, path, "prefab \"" + name + "\" was not read");
        const SceneDocument& doc = it->second;
        if (!doc.error.empty()) fail(base.doc, path, "prefab: " + doc.error);
        if (!doc.root.is_object() || member(doc.root, "objects"))
            fail(&doc, "", "a prefab file holds one object {\"name\": ..., \"components\": [...]}");
        scopes_.emplace_back();
        // Going in at the front makes the new layer the base for the next round. A scene entry
        // using Boss, itself based on Enemy, ends as [Enemy, Boss, entry].
        task.layers.insert(task.layers.begin(), Layer{&doc.root, &doc, scopes_.size() - 1});
    }
}

void SceneBuilder::buildObject(ObjectTask& task) {
    // The name first, so that every message can give the object's path; the outermost layer
    // that names the object wins.
    auto nameOf = [&]() {
        std::string name = "GameObject";
        for (const Layer& layer : task.layers) {
            if (!layer.json->is_object())
                fail(layer.doc, childPath(task.parent, "?"),
                     "an object must be {...}, got " + describeJson(*layer.json));
            if (const Json* n = member(*layer.json, "name")) {
                if (!n->is_string())
                    fail(layer.doc, childPath(task.parent, "?"), "\"name\" must be a string");
                name = n->get<std::string>();
            }
        }
        return name;
    };
    expandPrefabs(task, childPath(task.parent, nameOf()));
    // Asked again, as the prefab layers are now there: an instance without a name takes the
    // prefab's, while its own name still wins.
    const std::string name = nameOf();
    GameObject* object = world_.createObject(name, task.parent, &scene_);
    for (const Layer& layer : task.layers) applyObjectKeys(*object, layer);
    addComponents(*object, task.layers);
    for (const Layer& layer : task.layers) {
        const Json* children = member(*layer.json, "children");
        if (!children) continue;
        if (!children->is_array()) fail(layer.doc, object->path(), "\"children\" must be a list");
        // Children of all layers are kept, none replaced. Each takes over the document and scope
        // of the layer that lists it, so its ids belong to that file.
        for (const Json& child : *children)
            objects_.push_back({{Layer{&child, layer.doc, layer.scope}}, object});
    }
}

// Called once per layer, base first, so a key in a later layer overwrites the earlier value. Ids
// are the exception: each goes into its own layer's scope, so one object can be known by a prefab
// id and a scene id.
void SceneBuilder::applyObjectKeys(GameObject& object, const Layer& layer) {
    const Json& json = *layer.json;
    auto vector3 = [&](const Json& v, const char* key) {
        try {
            return jsonToValue(v, {ValueType::Vector3}, scopes_[layer.scope]).as<Vector3>();
        } catch (const ValueError& e) {
            fail(layer.doc, object.path(), std::string("\"") + key + "\": " + e.what());
        }
    };
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (!isObjectKey(key)) fail(layer.doc, object.path(), "unknown key \"" + key + "\"");
        if (key == "id") {
            if (!v.is_string())
                fail(layer.doc, object.path(), "\"id\" must be a string, got " + describeJson(v));
            if (!scopes_[layer.scope].emplace(v.get<std::string>(), &object).second)
                fail(layer.doc, object.path(),
                     "id \"" + v.get<std::string>() + "\" is used twice in this file");
        } else if (key == "tag") {
            if (!v.is_string())
                fail(layer.doc, object.path(), "\"tag\" must be a string, got " + describeJson(v));
            object.setTag(v.get<std::string>());
        } else if (key == "layer") {
            // Stays -1 for a wrong type, a fraction or a number out of range. The range is tested
            // as long long before narrowing to int, so 4294967296 is refused and does not wrap to
            // 0.
            int layerNumber = -1;
            if (v.is_string())
                layerNumber = Layers::nameToLayer(v.get<std::string>());
            else if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < Layers::Count)
                layerNumber = v.get<int>();
            if (layerNumber < 0)
                fail(layer.doc, object.path(),
                     "\"layer\" must be 0..31 or a layer name, got " + describeJson(v));
            object.setLayer(layerNumber);
        } else if (key == "active") {
            if (!v.is_boolean())
                fail(layer.doc, object.path(), "\"active\" must be true or false, got " + describeJson(v));
            object.setActive(v.get<bool>());
        } else if (key == "position") {
            object.transform().setLocalPosition(vector3(v, "position"));
        } else if (key == "rotation") {
            object.transform().setLocalEulerAngles(vector3(v, "rotation"));
        } else if (key == "scale") {
            if (v.is_number()) {
                const float s = v.get<float>();
                object.transform().setLocalScale({s, s, s});
            } else {
                object.transform().setLocalScale(vector3(v, "scale"));
            }
        } else if (key == "components" && !v.is_array()) {
            // Just the type is checked here; addComponents relies on it when it walks the list.
            fail(layer.doc, object.path(), "\"components\" must be a list");
        }
    }
}

// Each layer's entries of a class override, in order, the components of that class made by
// the layers before it; entries beyond those add components.
void SceneBuilder::addComponents(GameObject& object, const std::vector<Layer>& layers) {
    std::vector<std::pair<const TypeInfo*, size_t>> made; // class, index into fields_
    for (const Layer& layer : layers) {
        const Json* list = member(*layer.json, "components");
        if (!list) continue;
        // Only components of earlier layers can be overridden, so two entries of one class in the
        // same layer never share a component. If the base made two and the next layer lists three,
        // the first two override in order and the third is added.
        const size_t madeBefore = made.size();
        std::vector<size_t> usedOfClass(madeBefore, 0);
        for (const Json& entry : *list) {
            if (!entry.is_object()) fail(layer.doc, object.path(), "a component must be {\"type\": ...}");
            const Json* typeName = member(entry, "type");
            if (!typeName || !typeName->is_string())
                fail(layer.doc, object.path(), "a component needs \"type\": \"ClassName\"");
            const std::string className = typeName->get<std::string>();
            const TypeInfo* type = TypeInfo::findByName(className);
            if (!type) fail(layer.doc, object.path(), "unknown class \"" + className + "\"");
            if (type->isA(Transform::staticType()))
                fail(layer.doc, object.path(),
                     "every object has its Transform; give \"position\", \"rotation\" and \"scale\" on the "
                     "object");
            if (!type->canCreate())
                fail(layer.doc, object.path(), "class \"" + className + "\" cannot be created (abstract)");
            // An earlier layer's component of this class not yet overridden by this layer?
            size_t target = SIZE_MAX;
            for (size_t i = 0; i < madeBefore; ++i)
                if (made[i].first == type && usedOfClass[i] == 0) {
                    usedOfClass[i] = 1;
                    target = made[i].second;
                    break;
                }
            if (target == SIZE_MAX) {
                Component* component = object.addComponent(*type);
                if (!component) fail(layer.doc, object.path(), "cannot add a " + className);
                target = fields_.size();
                fields_.push_back({component, {}});
                made.push_back({type, target});
            }
            fields_[target].sources.push_back(layer);
            // The copied layer keeps its document and scope; only the JSON now points at this
            // entry, so setFields resolves references and reports errors in the file that wrote
            // it.
            fields_[target].sources.back().json = &entry;
            if (const Json* enabled = member(entry, "enabled")) {
                Component* component = fields_[target].component;
                if (!enabled->is_boolean())
                    fail(layer.doc, object.path(),
                         "component " + className + ": \"enabled\" must be true or false");
                if (!type->isBehaviour() && !enabled->get<bool>())
                    fail(layer.doc, object.path(),
                         "component " + className + ": only behaviours can be disabled");
                if (type->isBehaviour()) static_cast<Behaviour*>(component)->setEnabled(enabled->get<bool>());
            }
        }
    }
}

// Applies the sources in layer order, so an outer layer replaces just the fields it names and the
// others keep the prefab's values.
void SceneBuilder::setFields(const FieldTask& task) {
    Component& component = *task.component;
    const TypeInfo& type = component.type();
    for (const Layer& layer : task.sources) {
        for (auto it = layer.json->begin(); it != layer.json->end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* field = type.findField(key);
            // The quote before the field name is left open so that e.where can continue it, as in
            // field "targets[2].speed"; the callers close it.
            auto where = [&] { return "component " + type.name() + ", field \"" + key; };
            if (!field)
                fail(layer.doc, component.gameObject()->path(),
                     where() + "\": " + type.name() + " has no such field");
            try {
                field->set(component, jsonToValue(it.value(), ValueSpec::of(*field), scopes_[layer.scope]));
            } catch (const ValueError& e) {
                fail(layer.doc, component.gameObject()->path(), where() + e.where + "\": " + e.what());
            }
        }
    }
}

} // namespace engine
