/*
 * Turns either a grayscale PNG or an inline list into one grid of 0 to 1 samples, and offers that
 * grid to the physics as a height field. Enabling, Refresh and a noticed field change all end in
 * load(), which empties the old grid before reading, so a failed read leaves no terrain rather
 * than the previous one. samples_, columns_ and rows_ are filled together, and columns_ == 0 is
 * the mark of a terrain that is not loaded. The shape points at the grid instead of copying it,
 * and a revision number tells one load from the next.
 */
#include "physics/terrain_collider.h"
#include "engine/scene/scene_manager.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/png_decode.h"
#include "engine/object/game_object.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {
std::filesystem::path& folderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// A test on the text of the path alone: a ".." part is refused wherever it stands, so "a/../b.png"
// fails although it would end up inside. The root name is tested separately because on Windows
// "C:x.png" has one without being absolute.
bool staysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}
} // namespace

void TerrainCollider::setScenesFolder(const std::filesystem::path& folder) {
    folderSetting() = folder;
}

// Unset, it follows the scene directory, so one setting serves scene files and pictures.
std::filesystem::path TerrainCollider::scenesFolder() {
    return folderSetting().empty() ? SceneManager::sceneDirectory() : folderSetting();
}

// The heights are read first, so that a describeShape() call made from the base class's enabling
// on finds the new grid.
void TerrainCollider::onEnable() {
    load();
    Collider::onEnable();
}

void TerrainCollider::Refresh() {
    load();
}

// Compares the fields with the copies load() took. Heights are compared by count only: changing
// one value from 0.2 to 0.4 goes unnoticed until Refresh(), and so does a picture rewritten under
// the same path.
void TerrainCollider::refreshIfChanged() {
    // The size by its bits: a NaN, unequal to itself, is read once and refused once.
    if (heightmap != loadedPath_ || resolution != loadedResolution_ || heights.size() != loadedCount_ ||
        std::memcmp(&size, &loadedSize_, sizeof size) != 0)
        load();
}

// Samples lie row by row: with 5 columns, column 3 of row 2 is sample 2 * 5 + 3 = 13. Without a
// loaded grid columns_ is 0, so every index counts as outside.
float TerrainCollider::sampleHeight(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
    return samples_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)] *
           size.y;
}

void TerrainCollider::load() {
    // Recorded before anything is checked, so a failed load is not tried and logged again at each
    // refreshIfChanged(), only once a field differs.
    loadedPath_ = heightmap;
    loadedResolution_ = resolution;
    loadedCount_ = heights.size();
    loadedSize_ = size;
    samples_.clear();
    columns_ = rows_ = 0;
    // Raised on failure too: samples_ keeps its address across loads, so the pointer in a shape
    // cannot show that the content changed.
    ++revision_;
    const std::string where = "TerrainCollider on " + gameObject()->path();
    bool ok = false;
    // Refused here, the terrain is not loaded: nothing that trusts a loaded terrain (physics,
    // navigation, pictures of it) sees the size.
    if (!(size.x > 0 && size.y > 0 && size.z > 0) || !std::isfinite(size.x + size.y + size.z))
        Log::error(where + ": size (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                   std::to_string(size.z) + ") must be positive and finite in x, y and z");
    else if (!heightmap.empty() && !heights.empty())
        Log::error(where + ": give either \"heightmap\" or \"heights\", not both");
    else if (!heightmap.empty())
        ok = loadPicture(where);
    else if (!heights.empty())
        ok = loadInline(where);
    else
        Log::error(where +
                   ": no heights; give \"heightmap\" (a PNG file) or \"heights\" with \"resolution\"");
    if (!ok) {
        samples_.clear();
        columns_ = rows_ = 0;
    }
}

bool TerrainCollider::loadPicture(const std::string& where) {
    const std::string quoted = "height map \"" + heightmap + "\"";
    const std::filesystem::path relative(heightmap);
    if (!staysInside(relative)) {
        Log::error(where + ": " + quoted + " must be relative to the scenes folder and stay inside it");
        return false;
    }
    std::string why;
    const std::optional<std::filesystem::path> file = fileInsideFolder(scenesFolder(), heightmap, &why);
    if (!file) {
        Log::error(where + ": " + quoted + " cannot be read: " + why);
        return false;
    }
    const auto bytes = readFile(*file, &why);
    if (!bytes) {
        Log::error(where + ": " + quoted + " cannot be read: " + why);
        return false;
    }
    DecodedPng png;
    if (const std::string why = decodePng(*bytes, 1, 1 << 14, png, true); !why.empty()) {
        Log::error(where + ": " + quoted + " is not a readable PNG (" + why + ")");
        return false;
    }
    const int width = png.width, height = png.height;
    const bool deep = png.sixteenBit;
    // Grid spacing divides by columns - 1 and rows - 1, so a single row or column would divide by
    // zero.
    if (width < 2 || height < 2) {
        Log::error(where + ": " + quoted + " is " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels; a height field needs at least 2 x 2");
        return false;
    }
    columns_ = width;
    rows_ = height;
    samples_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The divisor follows the bit depth so that white is 1 in both: an 8-bit 51 becomes 51 / 255 =
    // 0.2.
    const float full = deep ? 65535.0f : 255.0f;
    for (int row = 0; row < height; ++row) {
        // The decoded picture starts with its top row, the grid with the bottom one: in a picture
        // 4 high, row 0 is read from picture row 3.
        const size_t source = static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width); // bottom up
        const size_t target = static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const float value = deep ? png.pixels16[source + static_cast<size_t>(x)]
                                     : png.pixels8[source + static_cast<size_t>(x)];
            samples_[target + static_cast<size_t>(x)] = value / full;
        }
    }
    return true;
}

bool TerrainCollider::loadInline(const std::string& where) {
    int side = resolution;
    if (side == 0) {
        // Rounds to the nearest side and squares it back: 9 heights give 3, while 10 also round to
        // 3 but fail because 3 * 3 is 9.
        side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size()))));
        if (static_cast<size_t>(side) * static_cast<size_t>(side) != heights.size()) {
            Log::error(where + ": " + std::to_string(heights.size()) +
                       " heights do not make a square grid; give \"resolution\"");
            return false;
        }
    }
    // Must come before the cast to size_t below, which would turn a negative resolution into a
    // huge count.
    if (side < 2) {
        Log::error(where + ": resolution " + std::to_string(side) +
                   " is too small; a height field needs at least 2");
        return false;
    }
    const size_t expected = static_cast<size_t>(side) * static_cast<size_t>(side);
    if (heights.size() != expected) {
        Log::error(where + ": resolution " + std::to_string(side) + " needs " + std::to_string(expected) +
                   " heights, the list has " + std::to_string(heights.size()));
        return false;
    }
    for (size_t i = 0; i < heights.size(); ++i) {
        const float h = heights[i];
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(h >= 0.0f && h <= 1.0f)) {
            Log::error(where + ": heights[" + std::to_string(i) + "] is " + std::to_string(h) +
                       "; heights are fractions of size.y, from 0 to 1");
            return false;
        }
    }
    // Stored only after every value has passed, and as a copy: later edits to heights do not reach
    // the shape until the next load.
    samples_ = heights;
    columns_ = rows_ = side;
    return true;
}

ShapeDescription TerrainCollider::describeShape() const {
    ShapeDescription d;
    // An unloaded terrain returns the default description, without the height field kind or a
    // pointer to samples.
    if (columns_ == 0) return d;
    d.kind = ShapeDescription::Kind::HeightField;
    d.size = size;
    // Points into this collider, so it must not be used after the collider is gone, and the next
    // load() changes what it points to.
    d.heights = &samples_;
    d.columns = columns_;
    d.rows = rows_;
    d.revision = revision_;
    return d;
}

void TerrainCollider::reflect(ClassBuilder<TerrainCollider>& c) {
    c.field("heightmap", &TerrainCollider::heightmap);
    c.field("heights", &TerrainCollider::heights);
    c.field("resolution", &TerrainCollider::resolution);
    c.field("size", &TerrainCollider::size);
    c.method("Refresh", &TerrainCollider::Refresh);
}

} // namespace engine
