#pragma once
// The uniforms: for each map two or three, and the player's own, each one picture laid out by
// the atlas (atlas.h): the cloth's pattern (woodland, tiger stripe, urban, digital, desert,
// chocolate chip, plain), the carrier's and pouches' colour, the helmet or cap, gloves, boots
// and the face (bare, under a balaclava or a shemagh).

#include <string>
#include <vector>

namespace chargen {

struct UniformPicture {
    std::string name;         // the file's name without folder or ".png": "aztec-woodland"
    std::vector<uint8_t> rgb; // AtlasSize × AtlasSize × 3, top row first
};

std::vector<UniformPicture> uniformPictures();

} // namespace chargen
