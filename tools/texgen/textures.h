#pragma once
// The surface pictures: each a tileable square, made pixel by pixel from noise. Most are grey
// detail (about 0.85 on average) that a surface's own colour tints, so one stone picture serves
// the temple's pale stone and the dark plinths; camo cloth carries colours of its own.

#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

struct Picture {
    std::string name; // file stem: "textures/<name>.png"
    int size = 256;
    std::vector<uint8_t> rgb; // size × size × 3, top row first
};

// Every picture, in a fixed order.
std::vector<Picture> makePictures();

} // namespace texgen
