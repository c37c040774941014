#pragma once
// Building scene-file objects and components as JSON, in the scene format's words.

#include "mapgen/geometry.h"
#include "mapgen/writers/json_writer.h"

#include <initializer_list>
#include <string>

namespace mapgen {

// Metres and degrees are written to the millimetre (and thousandth of a degree).
double rounded(double v);
Json vec(V3 v);
Json vec(double x, double y, double z);
Json colour(Colour c);

// {"ref": id}, and with a component class.
Json idRef(const std::string& id);
Json idRef(const std::string& id, const std::string& component);

// A scene object under construction.
class Obj {
public:
    explicit Obj(const std::string& name);

    Obj& id(const std::string& id);
    Obj& tag(const std::string& tag);
    Obj& layer(const std::string& layer);
    Obj& inactive();
    Obj& at(V3 position);
    Obj& at(double x, double y, double z) { return at(V3{x, y, z}); }
    Obj& turned(double yaw); // about y, degrees
    Obj& rotated(V3 euler);  // degrees
    Obj& scaled(V3 scale);
    Obj& scaled(double x, double y, double z) { return scaled(V3{x, y, z}); }
    Obj& add(Json component);
    Obj& child(const Obj& child);
    Obj& child(Json child);

    const Json& json() const { return json_; }
    Json& json() { return json_; }
    bool hasChildren() const { return json_.contains("children"); }

private:
    Json json_;
};

// Components.
Json component(const std::string& type);
Json mesh(const std::string& shape, Colour c); // MeshRenderer: Cube, Sphere, Capsule, Cylinder, Plane
Json boxCollider();                            // the object's scale sizes it
Json boxTrigger(V3 centre, V3 size);
Json capsuleCollider(double radius, double height, double centreY);
Json kinematicBody();
// Widgets: a rectangle at a canvas position, a bold centred label, a backdrop that lets taps through.
Json rectTransform(double x, double y, double width, double height);
Json boldLabel(const std::string& text, Colour c, int fontSize);
Json backdrop(Colour c, double alpha = 1);

// A coloured shape without a collider (decoration, parts of a character).
Obj shape(const std::string& name, const std::string& mesh, Colour c, V3 position, V3 scale, double yaw = 0);

} // namespace mapgen
