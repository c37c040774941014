#pragma once
// Shared check of texture sides for the texture classes.

namespace engine::detail {
// `side` if it lies in 1..Texture::maxSize, else 1 with an error naming the class and axis.
int checkedTextureSide(int side, const char* kind, const char* axis);
} // namespace engine::detail
