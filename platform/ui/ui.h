#pragma once
// The user-interface and media half of the platform: widgets, textures, cameras, audio and
// animation parameters, in one include.

#include "ui/animator.h"
#include "ui/assets.h"
#include "ui/audio_source.h"
#include "ui/camera.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/render_texture.h"
#include "ui/sprite.h"
#include "ui/texture.h"

namespace engine {

// Makes RectTransform, Canvas, Image, Button, Text, Camera, AudioSource and Animator creatable
// by name with their fields and methods. Safe to call more than once.
void registerUiClasses();

} // namespace engine
