/*
 * Keeps one table of layer names for the whole process, shared by lookup, renaming and mask
 * building, so a new name counts from the next call on.
 */
#include "engine/object/layers.h"

namespace engine {

std::array<std::string, Layers::Count>& Layers::names() {
    static std::array<std::string, Count> table = {"Default", "TransparentFX", "Ignore Raycast",
                                                   "",        "Water",         "UI"};
    return table;
}

int Layers::nameToLayer(std::string_view name) {
    const auto& table = names();
    // Unnamed slots are skipped, so an empty name gives -1 instead of the first free layer.
    for (int i = 0; i < Count; ++i)
        if (!table[static_cast<size_t>(i)].empty() && table[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return names()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    // "Water" and "UI" are layers 4 and 5, giving 16 | 32 = 48.
    for (std::string_view n : list)
        if (int layer = nameToLayer(n); layer >= 0) m |= 1u << layer;
    return m;
}

} // namespace engine
