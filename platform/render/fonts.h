#pragma once
// The DejaVu fonts as cairo font faces, for code outside render that draws with cairo itself
// (the fly command's plots): the same files the canvases use, whatever fontconfig would pick.

#include "render/detail/fonts.h"

namespace engine {

using detail::fontFace;

} // namespace engine
