#pragma once
// A widget that shows a whole texture as it is: a PNG, or the surface a camera draws into (a
// cockpit display shown on the screen), stretched over its rectangle and tinted by a colour.
//   {"type": "RawImage", "renderTexture": "LeftMfd"}
//   {"type": "RawImage", "texture": "pictures/map.png", "uvRect": [0, 0, 0.5, 1]}
// uvRect is the part of the texture shown, in 0..1 of its width and height from the bottom left.

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <array>
#include <memory>
#include <string>

namespace engine {

class RenderTexture;
class Texture;
class Texture2D;

class RawImage : public Behaviour {
    VH_COMPONENT(RawImage, Behaviour)
public:
    Color color = Color::white();
    std::array<float, 4> uvRect{0, 0, 1, 1}; // x, y, width, height

    // What is shown: the surface if one is named, else the picture; null: a plain rectangle
    // of the colour.
    const Texture* texture() const;
    void setTexture(std::shared_ptr<Texture2D> picture);
    void setRenderTexture(std::shared_ptr<RenderTexture> surface);

    static void reflect(ClassBuilder<RawImage>& c);

protected:
    void awake() override;

private:
    std::string texturePath_;
    std::shared_ptr<Texture2D> picture_;
    std::shared_ptr<RenderTexture> surface_;
};

} // namespace engine
