#pragma once
// The user-interface and media half of the platform: widgets, audio and animation parameters,
// in one include, above drawing (cameras and textures, render/render.h).

#include "render/render.h"
#include "ui/animator.h"
#include "ui/audio_source.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/sprite.h"

namespace engine {

// Makes RectTransform, Canvas, Image, Button, Text, AudioSource, Animator and OnScreenJoystick
// creatable by name with their fields and methods, after the drawing classes
// (registerRenderClasses). Safe to call more than once.
void registerUiClasses();

} // namespace engine
