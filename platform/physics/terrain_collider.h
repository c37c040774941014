#pragma once
// A height field on a regular grid: the ground of the helicopter and mission scenes.
//
// The object's origin is the grid's corner: sample (column i, row j) stands at
//     x = i / (columns - 1) * size.x,   z = j / (rows - 1) * size.z,   y = h(i, j) * size.y
// with h in 0..1, in the object's frame (rotation applies, scale does not). The heights come
// from one of:
//   - "heightmap": a grayscale PNG (8 or 16 bits) relative to the scenes folder; the picture's
//     bottom row is row 0 and black is 0, white 1;
//   - "heights" with "resolution": resolution × resolution values, row 0 first, each row along x.
// A terrain is always static, even under a rigid body.

#include "physics/collider.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class TerrainCollider : public Collider {
    VH_COMPONENT(TerrainCollider, Collider)
public:
    std::string heightmap;
    std::vector<float> heights;
    int resolution = 0; // samples per side of the inline grid; 0: taken from the count if square
    Vector3 size{1000, 600, 1000};

    // Folder that heightmap paths are relative to; empty (the default) follows
    // SceneManager::sceneDirectory().
    static void setScenesFolder(const std::filesystem::path& folder);
    static std::filesystem::path scenesFolder();

    // Reads the heights again from the fields (after editing `heights` in place).
    void Refresh();
    // Whether the last read succeeded; on failure an error naming the object was logged and the
    // terrain collides with nothing.
    bool loaded() const { return columns_ > 0; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Height of a grid sample above the terrain's origin, in metres; 0 outside the grid.
    float sampleHeight(int column, int row) const;

    ShapeDescription describeShape() const override;
    static void reflect(ClassBuilder<TerrainCollider>& c);

    // Reads again when the source fields (the size included) changed.
    void refreshIfChanged() override;

protected:
    void onEnable() override;

private:
    void load();
    bool loadPicture(const std::string& where);
    bool loadInline(const std::string& where);

    std::vector<float> samples_; // 0..1, row by row
    int columns_ = 0, rows_ = 0;
    uint64_t revision_ = 0;
    std::string loadedPath_;
    int loadedResolution_ = 0;
    size_t loadedCount_ = 0;
    Vector3 loadedSize_;
};

} // namespace engine
