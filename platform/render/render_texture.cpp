#include "render/render_texture.h"

#include "render/detail/texture_size.h"

#include <map>

namespace engine {

RenderTexture::RenderTexture(int width, int height) {
    setSize(width, height);
}

void RenderTexture::setSize(int width, int height) {
    width_ = detail::checkedTextureSide(width, "RenderTexture", "width");
    height_ = detail::checkedTextureSide(height, "RenderTexture", "height");
}

std::shared_ptr<RenderTexture> RenderTexture::named(const std::string& name) {
    static std::map<std::string, std::weak_ptr<RenderTexture>> surfaces;
    if (auto existing = surfaces[name].lock()) return existing;
    auto surface = std::make_shared<RenderTexture>(defaultSize, defaultSize);
    surface->name = name;
    surfaces[name] = surface;
    return surface;
}

} // namespace engine
