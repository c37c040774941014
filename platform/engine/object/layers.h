#pragma once
// Object layers 0..31 with names, and masks of them. Layers 0 to 5 carry the usual built-in
// names; games name the others (scene files may give a layer by name).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int IgnoreRaycast = 2;
    // Every layer but "Ignore Raycast": what ray casts test when no mask is given.
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycast);
    static constexpr uint32_t AllLayers = ~0u;

    // -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    static const std::string& layerToName(int layer); // empty for unnamed or out-of-range layers
    static void setName(int layer, std::string name);
    // A mask of the named layers; unknown names add nothing.
    static uint32_t mask(std::initializer_list<std::string_view> names);

private:
    static std::array<std::string, Count>& names();
};

} // namespace engine
