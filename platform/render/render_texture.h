#pragma once
// A surface a camera draws into (a cockpit display, a mirror). Headless it holds no pixels.

#include "render/texture.h"

#include <memory>
#include <string>

namespace engine {

class RenderTexture : public Texture {
public:
    // A side outside 1..maxSize is logged as an error and taken as 1.
    RenderTexture(int width, int height);
    void setSize(int width, int height);

    // The surface scene files share by name ("targetTexture": "LeftMfd"), created with
    // defaultSize on first use and freed when nothing holds it any more.
    static std::shared_ptr<RenderTexture> named(const std::string& name);
    static constexpr int defaultSize = 256;
};

} // namespace engine
