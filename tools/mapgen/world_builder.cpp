/*
 * Places structures on the terrain and keeps two records of them: scene objects in named groups,
 * and footprints on the ground plan. Footprints answer whether a spot is free and whether two
 * points see each other; reservations only hold back scattered things. block() also remembers
 * itself as the latest structure, which part() then extends, so parts have to follow their block
 * before a pillar, tree or prop is placed.
 */
#include "mapgen/world_builder.h"

#include <algorithm>

namespace mapgen {

namespace {
constexpr double Sink = 0.6; // metres a structure reaches below the lowest ground under it

// The point in the rectangle's frame.
V2 local(const Footprint& f, V2 p) {
    // Projects the offset onto the rectangle's own axes, so the tests that follow can treat it as
    // unturned.
    const V2 d = p - f.centre;
    const V2 ax = along(f.yaw + 90), az = along(f.yaw);
    return {d.x * ax.x + d.z * ax.z, d.x * az.x + d.z * az.z};
}

// Whether the segment a..b (in the rectangle's frame) meets the box -half..half.
bool segmentMeetsBox(V2 a, V2 b, V2 half) {
    // Clips the segment against one axis at a time; t0..t1 is the stretch still inside. From (-3,
    // 0) to (3, 0) with a half size of 1, x leaves 1/3 to 2/3 and z changes nothing, so they meet.
    double t0 = 0, t1 = 1;
    const double d[2] = {b.x - a.x, b.z - a.z}, p[2] = {a.x, a.z}, h[2] = {half.x, half.z};
    for (int k = 0; k < 2; ++k) {
        // A segment parallel to this pair of sides can't be divided by its length here: it is
        // either outside for good or not limited by this axis.
        if (std::fabs(d[k]) < 1e-12) {
            if (p[k] < -h[k] || p[k] > h[k]) return false;
            continue;
        }
        double u = (-h[k] - p[k]) / d[k], v = (h[k] - p[k]) / d[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}
} // namespace

WorldBuilder::WorldBuilder(const Terrain& ground, double playHalf) : ground_(ground), playHalf_(playHalf) {}

// Finds a group by name or starts it on first use, so groups keep the order in which they were
// first named.
Obj& WorldBuilder::group(const std::string& name) {
    for (auto& [n, o] : groups_)
        if (n == name) return o;
    groups_.emplace_back(name, Obj(name));
    return groups_.back().second;
}

void WorldBuilder::remember(V2 centre, V2 half, double yaw, double height, double base) {
    footprints_.push_back({centre, half, yaw, height, base});
}

// The body reaches from Sink below the lowest ground to `height` above the highest, so no gap
// shows on a slope. With ground from 2 to 3 m and a height of 4, low is 1.4, top is 7 and the body
// is 5.6 m tall.
void WorldBuilder::block(const std::string& groupName, const std::string& name, V2 centre, V2 size,
                         double height, Colour c, double yaw) {
    const V2 half = size * 0.5;
    const double low = ground_.lowestUnder(centre, half, yaw) - Sink;
    const double top = ground_.highestUnder(centre, half, yaw) + height;
    Obj root(name);
    root.at(centre.x, low, centre.z).turned(yaw);
    Obj body = shape("Body", "Cube", c, {0, (top - low) / 2, 0}, {size.x, top - low, size.z});
    body.add(boxCollider());
    root.child(body);
    // The footprint's height counts from the ground at the centre: if that is 2.5 m in the
    // example, the block is 4.5 m high.
    remember(centre, half, yaw, top - ground_.heightAt(centre));
    group(groupName).child(root);
    // Kept as an index for part(), which finds the block again as the last child of this group.
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].first == groupName) latest_ = static_cast<int>(i);
    latestAt_ = centre;
    latestYaw_ = yaw;
    latestBase_ = low;
}

void WorldBuilder::part(const std::string& name, const std::string& meshName, Colour c, V3 centre, V3 size,
                        bool solid, double yaw) {
    // Without a current block the part is dropped silently, footprint included.
    if (latest_ < 0) return;
    Json& root = groups_[static_cast<size_t>(latest_)].second.json()["children"].back();
    // Parts are placed from the ground under the structure's centre; the root sits lower.
    const double lift = ground_.heightAt(latestAt_) - latestBase_;
    // With the root at 1.4 m and the ground at 2.5 m the lift is 1.1, so a part asked for at 1 m
    // sits at 2.1 in the root's frame.
    Obj p = shape(name, meshName, c, {centre.x, centre.y + lift, centre.z}, size, yaw);
    if (solid) {
        p.add(boxCollider());
        const V2 ax = along(latestYaw_ + 90), az = along(latestYaw_);
        // The part's offset is in the block's turned frame, while footprints are in world
        // coordinates, so it is turned by the block's yaw; the two yaws add up.
        const V2 world = latestAt_ + ax * centre.x + az * centre.z;
        // A solid part 1 m tall centred at 3 m is remembered with its top at 3.5 and its base at
        // 2.5.
        remember(world, {size.x / 2, size.z / 2}, latestYaw_ + yaw, centre.y + size.y / 2,
                 centre.y - size.y / 2);
    }
    root["children"].push_back(p.json());
}

void WorldBuilder::wall(const std::string& groupName, const std::string& name, V2 from, V2 to, double height,
                        double thickness, Colour c) {
    const V2 mid = (from + to) * 0.5;
    // A wall is a block whose z side is the length, turned to the heading between its ends. It can
    // therefore take parts as well.
    block(groupName, name, mid, {thickness, distance(from, to)}, height, c, headingTo(from, to));
}

void WorldBuilder::pillar(const std::string& groupName, const std::string& name, V2 at, double radius,
                          double height, Colour c) {
    const double low = ground_.heightAt(at) - Sink;
    const double total = height + Sink;
    Obj root(name);
    root.at(at.x, low, at.z);
    root.child(shape("Column", "Cylinder", c, {0, total / 2, 0}, {radius * 2, total / 2, radius * 2}));
    // The box collider is the square that fits inside the round column: radius 1 gives a side of
    // 1.414, with its corners on the circle. The footprint uses the same square.
    const double side = radius * 1.414;
    Obj core("Core");
    core.at(0, total / 2, 0).scaled(side, total, side).add(boxCollider());
    root.child(core);
    remember(at, {side / 2, side / 2}, 0, height);
    group(groupName).child(root);
    // Clearing this keeps a later part() from attaching to an older block.
    latest_ = -1;
}

void WorldBuilder::tree(const std::string& groupName, const std::string& name, V2 at, double height,
                        Colour trunk, Colour crown, bool palm) {
    const double low = ground_.heightAt(at) - 0.3;
    const double trunkHeight = palm ? height : height * 0.55;
    const double radius = palm ? 0.18 : 0.25;
    Obj root(name);
    root.at(at.x, low, at.z);
    Obj stem =
        shape("Trunk", "Cylinder", trunk, {0, trunkHeight / 2, 0}, {radius * 2, trunkHeight / 2, radius * 2});
    root.child(stem);
    Obj core("Core");
    core.at(0, trunkHeight / 2, 0).scaled(radius * 1.4, trunkHeight, radius * 1.4).add(boxCollider());
    root.child(core);
    if (palm) {
        for (int k = 0; k < 5; ++k) {
            const double heading =
                k * 72 + unit(static_cast<uint32_t>(at.x * 10), static_cast<uint32_t>(at.z * 10)) * 60;
            // Each leaf is 2.8 m long and centred 1.3 m out, so before tilting it starts just
            // behind the trunk's middle and ends 2.7 m away.
            const V2 d = along(heading) * 1.3;
            Obj leaf = shape("Leaf" + std::to_string(k + 1), "Cube", crown, {d.x, trunkHeight - 0.2, d.z},
                             {0.5, 0.08, 2.8}, heading);
            // Replaces the plain yaw that shape() wrote, adding the tilt.
            leaf.rotated({18, heading, 0});
            root.child(leaf);
        }
    } else {
        const double crownSize = height * 0.6;
        // For a height of 10 the trunk is 5.5 and the crown 4.8 tall around 7.6, so it spans 5.2
        // to 10: it overlaps the trunk top and ends at the asked height, measured from the root.
        root.child(shape("Crown", "Sphere", crown, {0, trunkHeight + crownSize * 0.35, 0},
                         {crownSize, crownSize * 0.8, crownSize}));
    }
    remember(at, {radius * 0.7, radius * 0.7}, 0, trunkHeight);
    group(groupName).child(root);
    latest_ = -1;
}

// Props leave no footprint, so isFree() and clearSight() take no notice of them.
void WorldBuilder::prop(const std::string& groupName, const std::string& name, const std::string& meshName,
                        Colour c, V2 at, double y, V3 size, double yaw) {
    group(groupName).child(shape(name, meshName, c, {at.x, ground_.heightAt(at) + y, at.z}, size, yaw));
    latest_ = -1;
}

void WorldBuilder::prop(const std::string& groupName, const std::string& name, const std::string& meshName,
                        Colour c, V2 at, double y, V3 size, V3 euler) {
    Obj o = shape(name, meshName, c, {at.x, ground_.heightAt(at) + y, at.z}, size);
    o.rotated(euler);
    group(groupName).child(o);
    latest_ = -1;
}

bool WorldBuilder::isFree(V2 p, double radius) const {
    if (std::fabs(p.x) > playHalf_ - radius || std::fabs(p.z) > playHalf_ - radius) return false;
    for (const Footprint& f : footprints_) {
        const V2 q = local(f, p);
        // Distance to the rectangle's nearest point, 0 inside it. For a half size of 1 and a point
        // at (2, 3) the gaps are 1 and 2, about 2.24 m: free for radius 2, not for 2.5.
        const double dx = std::max(std::fabs(q.x) - f.half.x, 0.0),
                     dz = std::max(std::fabs(q.z) - f.half.z, 0.0);
        if (dx * dx + dz * dz < radius * radius) return false;
    }
    return true;
}

bool WorldBuilder::clearSight(V2 a, V2 b, double eyeHeight) const {
    // Only footprints taller than the eye height can block; one of exactly that height doesn't.
    for (const Footprint& f : footprints_)
        if (f.height > eyeHeight && segmentMeetsBox(local(f, a), local(f, b), f.half)) return false;
    return true;
}

void WorldBuilder::reserve(V2 at, double radius) {
    // A circle is stored as a line of zero length, so scatterFree() needs one test for both kinds.
    reserved_.push_back({at, at, radius});
}

void WorldBuilder::reserveLine(V2 from, V2 to, double halfWidth) {
    reserved_.push_back({from, to, halfWidth});
}

bool WorldBuilder::scatterFree(V2 p, double radius) const {
    if (!isFree(p, radius)) return false;
    for (const Reserved& r : reserved_) {
        // Distance from the point to the segment.
        const V2 d = r.to - r.from;
        const double len2 = d.x * d.x + d.z * d.z;
        // A reserved circle has no length to divide by, so its own point is used.
        double t = len2 > 0 ? ((p.x - r.from.x) * d.x + (p.z - r.from.z) * d.z) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        // Both radii count: a thing of radius 1 must stay 3 m from a line reserved with half width
        // 2.
        if (distance(p, r.from + d * t) < r.radius + radius) return false;
    }
    return true;
}

int WorldBuilder::scatter(const std::vector<V2>& spots, double radius,
                          const std::function<void(V2, int)>& place, int counted) const {
    // Spots are tested one by one, so footprints that `place` adds already count for the next
    // spot. Numbers go on from `counted`, and the returned total can be passed to the next call to
    // keep them running.
    for (V2 s : spots)
        if (scatterFree(s, radius)) place(s, ++counted);
    return counted;
}

Json WorldBuilder::groups() const {
    Json list = Json::array();
    for (const auto& [name, o] : groups_) list.push_back(o.json());
    return list;
}

} // namespace mapgen
