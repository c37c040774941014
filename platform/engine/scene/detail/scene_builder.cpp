/*
 * Turns parsed scene and prefab documents into live objects, a bounded amount of work per step()
 * call. The first phase takes object tasks from a queue, merges prefab layers, creates the object
 * with its components and queues its children. The second sets component fields, once all objects
 * exist and their ids are recorded, so a field may refer to an object described later. Problems
 * are thrown as BuildFailure and end in step(), which keeps the message in error_ and finishes the
 * build.
 */
#include "engine/scene/detail/scene_builder.h"

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/transform.h"
#include "engine/world/world.h"

#include <algorithm>

namespace engine {

namespace {
// Carries a message that is already complete. It does not derive from std::exception, so step()
// can tell it from other exceptions, whose text still needs the file name.
struct BuildFailure {
    std::string message;
};

// applyObjectKeys() refuses a key that is not listed here, so a new key must be added both here
// and where it is handled. "name", "children" and "prefab" are accepted there but read by
// buildObject() and expandPrefabs().
constexpr std::string_view kObjectKeys[] = {"id",         "name",     "tag",      "layer",
                                            "active",     "position", "rotation", "scale",
                                            "components", "children", "prefab"};

bool isObjectKey(std::string_view key) {
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

std::string childPath(const GameObject* parent, const std::string& name) {
    // Gives the path of an object that does not exist yet, for messages written before it is
    // created.
    return parent ? parent->path() + "/" + name : name;
}

std::string rootName(const GameObject& object) {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    return root->name();
}
} // namespace

std::string sceneLoadError(const std::string& sceneName, const std::string& detail) {
    return "cannot load scene \"" + sceneName + "\": " + detail;
}

SceneBuilder::SceneBuilder(World& world, std::shared_ptr<const SceneSource> source, Scene& scene)
    : world_(world), source_(std::move(source)), scene_(scene) {}

// Does not return: it throws to leave the build. Without a document the scene file is named, and
// an empty path leaves out the object part.
void SceneBuilder::fail(const SceneDocument* doc, const std::string& objectPath, const std::string& detail) {
    std::string text = doc ? doc->name : source_->file;
    if (!objectPath.empty()) text += ": object " + inQuotes(objectPath);
    throw BuildFailure{text + ": " + detail};
}

float SceneBuilder::progress() const {
    if (phase_ == Phase::Done) return 1.0f;
    // The estimate may be too low, so the total is kept above the work done, which also keeps it
    // from being zero. With an estimate of 100, 50 done gives 0.5; 150 done gives 150/151, which
    // the cap below turns into 0.99. Only a finished build reports 1.
    const size_t total = std::max(source_->estimatedWork, done_ + 1);
    return std::min(0.99f, static_cast<float>(done_) / static_cast<float>(total));
}

void SceneBuilder::start() {
    started_ = true;
    auto it = source_->files.find(source_->file);
    if (it == source_->files.end()) fail(nullptr, "", "cannot read the file");
    const SceneDocument& doc = it->second;
    // The scene file's own error goes first, ahead of the one for the source as a whole.
    if (!doc.error.empty()) throw BuildFailure{doc.error};
    if (!source_->error.empty()) throw BuildFailure{source_->error};
    const JsonValue root = doc.root();
    if (!root.isObject()) fail(&doc, "", "a scene is {\"objects\": [...]}, got " + describeJson(root));
    for (size_t i = 0; i < root.size(); ++i)
        if (root.keyAt(i) != "objects")
            fail(&doc, "", "unknown key " + inQuotes(root.keyAt(i)) + "; a scene holds \"objects\"");
    const JsonValue objects = root.find("objects");
    if (!objects.isArray()) fail(&doc, "", "\"objects\" must be a list, got " + describeJson(objects));
    // Scope 0 holds the ids of the scene file itself; expandPrefabs() appends one more for each
    // prefab instance.
    scopes_.emplace_back();
    // Objects listed at the top have no parent, a single layer and scope 0.
    for (size_t i = 0; i < objects.size(); ++i) objects_.push_back({{Layer{objects[i], &doc, 0}}, nullptr});
    fields_.reserve(source_->estimatedWork / 2);
    sources_.reserve(source_->estimatedWork / 2);
}

// Returns true once the build is over, whether it succeeded or failed. The budget is checked
// between tasks, so one large object can overrun it: with a budget of 5, an object with 8
// components still gets built and spends 9. A budget of 0 carries out no task.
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
            // Taken out before it is built, because buildObject() adds the children to the back of
            // the same queue. Objects are thus made level by level, parents before their children.
            ObjectTask task = std::move(objects_.front());
            objects_.pop_front();
            const size_t before = fields_.size();
            buildObject(task);
            // fields_ grows by one entry for each component added, so an object with 3 components
            // counts as 4.
            const size_t work = 1 + fields_.size() - before;
            spent += work;
            done_ += work;
        }
        // Shares the count with the loop above, so what is left of the budget goes to fields in
        // the same call.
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
        // Other exceptions do not say which scene they came from, so the file name is put in
        // front.
        error_ = source_->file + ": " + e.what();
        phase_ = Phase::Done;
    }
    return phase_ == Phase::Done;
}

// Puts the prefab's own description under a prefab instance's layers, as many times as
// prefabs nest; each instance gets its own id scope. A prefab met again inside one of its own
// instances, at the object's root or among its ancestors, holds itself.
void SceneBuilder::expandPrefabs(ObjectTask& task, const std::string& path) {
    for (;;) {
        // The front layer is the innermost description. Only its "prefab" key matters, as the
        // layers behind it have had theirs expanded already.
        const Layer& base = task.layers.front();
        const JsonValue prefab = base.json.find("prefab");
        if (!prefab) return;
        if (!prefab.isString())
            fail(base.doc, path, "\"prefab\" must be a file name, got " + describeJson(prefab));
        const std::string name(prefab.asString());
        if (!isSafeSceneFileName(name))
            fail(base.doc, path,
                 "prefab " + inQuotes(name) + " must be a relative path inside the scenes directory");
        for (const PrefabLink* link = task.prefabs; link; link = link->outer)
            if (*link->name == name) {
                std::string chain = name;
                // The links run from the innermost prefab outwards, so putting each name in front
                // gives the outermost first. If A holds B and B holds A again, the text grows from
                // "A" to "B -> A" to "A -> B -> A".
                for (const PrefabLink* l = task.prefabs; l; l = l->outer) chain = *l->name + " -> " + chain;
                fail(base.doc, path, "prefab " + inQuotes(name) + " contains itself: " + chain);
            }
        auto it = source_->files.find(name);
        if (it == source_->files.end()) fail(base.doc, path, "prefab " + inQuotes(name) + " was not read");
        const SceneDocument& doc = it->second;
        if (!doc.error.empty()) fail(base.doc, path, "prefab: " + doc.error);
        const JsonValue root = doc.root();
        // A root with "objects" is a scene, which cannot serve as a single object.
        if (!root.isObject() || root.find("objects"))
            fail(&doc, "", "a prefab file holds one object {\"name\": ..., \"components\": [...]}");
        scopes_.emplace_back();
        // Goes in front, since later layers override earlier ones: an instance of A, itself based
        // on B, grows from [instance] to [A, instance] to [B, A, instance]. The insertion
        // invalidates base, which is fetched anew on the next round.
        task.layers.insert(task.layers.begin(), Layer{root, &doc, scopes_.size() - 1});
        // Tasks keep pointers to these links and pass them on to child tasks, so the elements of
        // prefabLinks_ must not move when it grows. The name points at the key in source_->files,
        // which source_ keeps alive.
        prefabLinks_.push_back({&it->first, task.prefabs});
        task.prefabs = &prefabLinks_.back();
    }
}

void SceneBuilder::buildObject(ObjectTask& task) {
    // Gives just the root's name, because the full path would hold a name for every level.
    if (task.depth > MaxDepth)
        fail(task.layers.front().doc, rootName(*task.parent),
             "children nest more than " + std::to_string(MaxDepth) + " levels deep");
    // The name first, so that every message can give the object's path; the outermost layer
    // that names the object wins.
    auto nameOf = [&]() {
        // Stays when no layer gives a name. With "Enemy" in the prefab and "Boss" in the instance
        // the result is "Boss"; without the latter it is "Enemy".
        std::string name = "GameObject";
        for (const Layer& layer : task.layers) {
            if (!layer.json.isObject())
                fail(layer.doc, childPath(task.parent, "?"),
                     "an object must be {...}, got " + describeJson(layer.json));
            if (const JsonValue n = layer.json.find("name")) {
                if (!n.isString()) fail(layer.doc, childPath(task.parent, "?"), "\"name\" must be a string");
                name = std::string(n.asString());
            }
        }
        return name;
    };
    // At this point only the instance's own layer can supply the name, which is enough for
    // messages about the prefab.
    if (task.layers.front().json.find("prefab")) expandPrefabs(task, childPath(task.parent, nameOf()));
    // Worked out again, since the prefab layers now present may name the object.
    const std::string name = nameOf();
    GameObject* object = world_.createObject(name, task.parent, &scene_);
    // Runs from the innermost prefab to the instance, so the instance's tag, pose and other
    // settings are applied last and win.
    for (const Layer& layer : task.layers) applyObjectKeys(*object, layer);
    addComponents(*object, task.layers);
    // Children add up over the layers; they are not matched with those of an earlier layer. Each
    // child keeps the scope of the layer that lists it, so its ids go with that file, and the
    // prefab chain, so that expandPrefabs() can detect a prefab inside its own instance further
    // down.
    for (const Layer& layer : task.layers) {
        const JsonValue children = layer.json.find("children");
        if (!children) continue;
        if (!children.isArray()) fail(layer.doc, object->path(), "\"children\" must be a list");
        for (size_t i = 0; i < children.size(); ++i)
            objects_.push_back(
                {{Layer{children[i], layer.doc, layer.scope}}, object, task.prefabs, task.depth + 1});
    }
}

void SceneBuilder::applyObjectKeys(GameObject& object, const Layer& layer) {
    const JsonValue json = layer.json;
    // Adds the object's path and the key to a conversion error, which knows neither.
    auto vector3 = [&](JsonValue v, std::string_view key) -> Vector3 {
        try {
            return jsonToValue(v, {ValueType::Vector3}, scopes_[layer.scope]).as<Vector3>();
        } catch (const ValueError& e) {
            fail(layer.doc, object.path(), inQuotes(key) + ": " + e.what());
        }
    };
    for (size_t i = 0; i < json.size(); ++i) {
        const std::string_view key = json.keyAt(i);
        const JsonValue v = json[i];
        // Unknown keys end the load, so a misspelt one does not go unnoticed.
        if (!isObjectKey(key)) fail(layer.doc, object.path(), "unknown key " + inQuotes(key));
        if (key == "id") {
            if (!v.isString())
                fail(layer.doc, object.path(), "\"id\" must be a string, got " + describeJson(v));
            // emplace() refuses an id already in this scope. Two instances of one prefab have
            // separate scopes, so both may contain the same id, and an object made from a prefab
            // can have one id in the prefab's scope and another in the instance's.
            if (!scopes_[layer.scope].emplace(std::string(v.asString()), &object).second)
                fail(layer.doc, object.path(),
                     "id " + inQuotes(v.asString()) + " is used twice in this file");
        } else if (key == "tag") {
            if (!v.isString())
                fail(layer.doc, object.path(), "\"tag\" must be a string, got " + describeJson(v));
            object.setTag(std::string(v.asString()));
        } else if (key == "layer") {
            // Stays negative for a wrong type or a number out of range, so these share one message
            // with a name lookup that gives a negative result.
            int layerNumber = -1;
            if (v.isString())
                layerNumber = Layers::nameToLayer(v.asString());
            else if (v.isInteger() && v.asInteger() >= 0 && v.asInteger() < Layers::Count)
                layerNumber = static_cast<int>(v.asInteger());
            if (layerNumber < 0)
                fail(layer.doc, object.path(),
                     "\"layer\" must be 0..31 or a layer name, got " + describeJson(v));
            object.setLayer(layerNumber);
        } else if (key == "active") {
            if (!v.isBool())
                fail(layer.doc, object.path(), "\"active\" must be true or false, got " + describeJson(v));
            object.setActive(v.asBool());
        } else if (key == "position") {
            object.transform().setLocalPosition(vector3(v, key));
        } else if (key == "rotation") {
            object.transform().setLocalEulerAngles(vector3(v, key));
        } else if (key == "scale") {
            // A single number scales all axes alike: 2 becomes (2, 2, 2).
            if (v.isNumber()) {
                const auto s = static_cast<float>(v.asNumber());
                object.transform().setLocalScale({s, s, s});
            } else {
                object.transform().setLocalScale(vector3(v, key));
            }
        } else if (key == "components" && !v.isArray()) {
            // Checked here, before addComponents() runs, because that method tests only whether
            // the key is present and then walks the list.
            fail(layer.doc, object.path(), "\"components\" must be a list");
        }
    }
}

// Each layer's entries of a class override, in order, the components of that class made by
// the layers before it; entries beyond those add components.
void SceneBuilder::addComponents(GameObject& object, const std::vector<Layer>& layers) {
    std::vector<std::pair<const TypeInfo*, size_t>> made; // class, index into fields_
    std::vector<std::pair<size_t, Layer>> sources;        // index into fields_, description
    for (const Layer& layer : layers) {
        const JsonValue list = layer.json.find("components");
        if (!list) continue;
        // Only components from earlier layers can be overridden, so two entries of one class in
        // the same layer do not merge. If a prefab has two Lights and the instance lists three,
        // the first two override them in order and the third adds a new one.
        const size_t madeBefore = made.size();
        std::vector<bool> overridden(madeBefore, false);
        for (size_t e = 0; e < list.size(); ++e) {
            const JsonValue entry = list[e];
            if (!entry.isObject()) fail(layer.doc, object.path(), "a component must be {\"type\": ...}");
            const JsonValue typeName = entry.find("type");
            if (!typeName.isString())
                fail(layer.doc, object.path(), "a component needs \"type\": \"ClassName\"");
            const std::string className(typeName.asString());
            const TypeInfo* type = TypeInfo::findByName(className);
            if (!type) fail(layer.doc, object.path(), "unknown class " + inQuotes(className));
            if (type->isA(Transform::staticType()))
                fail(layer.doc, object.path(),
                     "every object has its Transform; give \"position\", \"rotation\" and \"scale\" on the "
                     "object");
            if (!type->canCreate())
                fail(layer.doc, object.path(),
                     "class " + inQuotes(className) + " cannot be created (abstract)");
            size_t target = SIZE_MAX;
            // Takes the first component not yet claimed by this layer. The class must be the very
            // same: an entry for a derived class does not override its base.
            for (size_t i = 0; i < madeBefore && target == SIZE_MAX; ++i)
                if (made[i].first == type && !overridden[i]) {
                    overridden[i] = true;
                    target = made[i].second;
                }
            if (target == SIZE_MAX) {
                Component* component = object.addComponent(*type);
                if (!component) fail(layer.doc, object.path(), "cannot add a " + className);
                // An index rather than a pointer, because fields_ may reallocate as more
                // components are added.
                target = fields_.size();
                fields_.push_back({component});
                made.push_back({type, target});
            }
            // Recorded for new and overridden components alike; the fields themselves wait for
            // setFields().
            sources.push_back({target, Layer{entry, layer.doc, layer.scope}});
            // Handled layer by layer, so the outermost layer that gives it decides. A class
            // without the switch accepts true, which changes nothing, and refuses false.
            if (const JsonValue enabled = entry.find("enabled")) {
                Component* component = fields_[target].component;
                if (!enabled.isBool())
                    fail(layer.doc, object.path(),
                         "component " + className + ": \"enabled\" must be true or false");
                // Set before the object wakes, so a disabled component is never enabled.
                if (const FieldInfo* field = type->findField("enabled"))
                    field->set(*component, Value(enabled.asBool()));
                else if (!enabled.asBool())
                    fail(layer.doc, object.path(),
                         "component " + className + ": " + className + " has no \"enabled\" switch");
            }
        }
    }
    // Each component's descriptions side by side, in layer order.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorting has put the descriptions of one component next to each other, so a first index and a
    // count are enough to find them. Targets recorded as 0, 1, 0 become 0, 0, 1: the first
    // component gets two descriptions and the second gets one.
    for (const auto& [target, layer] : sources) {
        FieldTask& task = fields_[target];
        if (task.sourceCount == 0) task.firstSource = static_cast<uint32_t>(sources_.size());
        sources_.push_back(layer);
        ++task.sourceCount;
    }
}

void SceneBuilder::setFields(const FieldTask& task) {
    Component& component = *task.component;
    const TypeInfo& type = component.type();
    // Prefab descriptions come before the instance's, so a field given in both is set twice and
    // ends with the instance's value.
    for (uint32_t s = 0; s < task.sourceCount; ++s) {
        const Layer& layer = sources_[task.firstSource + s];
        for (size_t i = 0; i < layer.json.size(); ++i) {
            const std::string_view key = layer.json.keyAt(i);
            // addComponents() has already dealt with these two.
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* field = type.findField(key);
            // Leaves the quote after the field name open, so that the handler below can add
            // e.where inside it; both users close it themselves.
            auto where = [&] { return "component " + type.name() + ", field \"" + std::string(key); };
            if (!field)
                fail(layer.doc, component.gameObject()->path(),
                     where() + "\": " + type.name() + " has no such field");
            try {
                // Ids are looked up in the scope of the layer that wrote them, so a reference
                // inside a prefab finds the objects of its own instance rather than those of
                // another.
                field->set(component,
                           jsonToValue(layer.json[i], ValueShape::of(*field), scopes_[layer.scope]));
            } catch (const ValueError& e) {
                fail(layer.doc, component.gameObject()->path(), where() + e.where + "\": " + e.what());
            }
        }
    }
}

} // namespace engine
