/*
 * Turns names, positions, colours and sizes into the JSON objects and components of a scene file.
 * Obj methods each edit one JSON value and return the object, so calls can be chained; the free
 * functions build the components that add() appends. Coordinates and colours pass through
 * rounded() on their way in.
 */
#include "mapgen/objects.h"

namespace mapgen {

double rounded(double v) {
    const double r = std::round(v * 1000) / 1000;
    // Small negative values round to -0.0, which equals 0 but would be written with its sign;
    // -0.0004 becomes a plain 0 here.
    return r == 0 ? 0 : r;
}

Json vec(V3 v) {
    return Json::array({rounded(v.x), rounded(v.y), rounded(v.z)});
}

Json vec(double x, double y, double z) {
    return vec(V3{x, y, z});
}

Json colour(Colour c) {
    return Json::array({rounded(c.r), rounded(c.g), rounded(c.b)});
}

Json idRef(const std::string& id) {
    return Json{{"ref", id}};
}

Json idRef(const std::string& id, const std::string& component) {
    return Json{{"ref", id}, {"component", component}};
}

Obj::Obj(const std::string& name) {
    json_["name"] = name;
}

Obj& Obj::id(const std::string& id) {
    // The id comes first, as people write it.
    Json out{{"id", id}};
    // Existing members are copied over the new object, so an id set earlier wins over a later one.
    for (auto& [key, value] : json_.items()) out[key] = value;
    json_ = std::move(out);
    return *this;
}

Obj& Obj::tag(const std::string& tag) {
    json_["tag"] = tag;
    return *this;
}

Obj& Obj::layer(const std::string& layer) {
    json_["layer"] = layer;
    return *this;
}

Obj& Obj::inactive() {
    json_["active"] = false;
    return *this;
}

Obj& Obj::at(V3 position) {
    json_["position"] = vec(position);
    return *this;
}

Obj& Obj::turned(double yaw) {
    // An angle that rounds to 0 writes nothing, and so does not clear a rotation set before.
    if (rounded(yaw) != 0) json_["rotation"] = vec(0, yaw, 0);
    return *this;
}

Obj& Obj::rotated(V3 euler) {
    json_["rotation"] = vec(euler);
    return *this;
}

Obj& Obj::scaled(V3 scale) {
    json_["scale"] = vec(scale);
    return *this;
}

Obj& Obj::add(Json component) {
    json_["components"].push_back(std::move(component));
    return *this;
}

Obj& Obj::child(const Obj& child) {
    // The child is copied as it stands, so finish it first: later changes to the original Obj
    // don't reach the parent.
    json_["children"].push_back(child.json());
    return *this;
}

Obj& Obj::child(Json child) {
    json_["children"].push_back(std::move(child));
    return *this;
}

Json component(const std::string& type) {
    return Json{{"type", type}};
}

Json mesh(const std::string& shape, Colour c) {
    Json m = component("MeshRenderer");
    // A cube is left unnamed, so a MeshRenderer without "mesh" stands for one.
    if (shape != "Cube") m["mesh"] = shape;
    m["color"] = colour(c);
    if (c.material) m["material"] = std::string("materials/") + c.material + ".json";
    return m;
}

Json boxCollider() {
    return component("BoxCollider");
}

Json boxTrigger(V3 centre, V3 size) {
    Json c = component("BoxCollider");
    c["isTrigger"] = true;
    c["center"] = vec(centre);
    c["size"] = vec(size);
    return c;
}

Json capsuleCollider(double radius, double height, double centreY) {
    Json c = component("CapsuleCollider");
    c["center"] = vec(0, centreY, 0);
    c["radius"] = rounded(radius);
    c["height"] = rounded(height);
    return c;
}

Json kinematicBody() {
    Json c = component("Rigidbody");
    c["isKinematic"] = true;
    c["useGravity"] = false;
    return c;
}

Json rectTransform(double x, double y, double width, double height) {
    Json r = component("RectTransform");
    r["anchoredPosition"] = Json::array({rounded(x), rounded(y)});
    r["sizeDelta"] = Json::array({rounded(width), rounded(height)});
    return r;
}

Json boldLabel(const std::string& text, Colour c, int fontSize) {
    Json t = component("Text");
    t["text"] = text;
    t["color"] = colour(c);
    t["fontSize"] = fontSize;
    t["alignment"] = "MiddleCenter";
    t["fontStyle"] = "Bold";
    return t;
}

Json backdrop(Colour c, double alpha) {
    Json image = component("Image");
    Json colourWithAlpha = colour(c);
    // The fourth colour number is written only below full opacity: alpha 0.5 gives four entries,
    // alpha 1 gives three.
    if (alpha < 1) colourWithAlpha.push_back(rounded(alpha));
    image["color"] = colourWithAlpha;
    image["raycastTarget"] = false;
    return image;
}

Obj shape(const std::string& name, const std::string& meshName, Colour c, V3 position, V3 scale, double yaw) {
    Obj o(name);
    // The mesh is the first component; callers that need a collider add it to the returned object.
    o.at(position).turned(yaw).scaled(scale).add(mesh(meshName, c));
    return o;
}

} // namespace mapgen
