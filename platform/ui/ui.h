#pragma once
// The user-interface and media half of the platform: widgets, audio and animation parameters,
// in one include, above drawing (cameras and textures, render/render.h).

#include "render/render.h"
#include "ui/animation/animator.h"
#include "ui/audio/audio_listener.h"
#include "ui/audio/audio_source.h"
#include "ui/layout/canvas.h"
#include "ui/layout/rect_transform.h"
#include "ui/widgets/image.h"
#include "ui/widgets/sprite.h"

namespace engine {

// Makes RectTransform, Canvas, Image, Button, Text, AudioSource, Animator and OnScreenJoystick
// creatable by name with their fields and methods, after the drawing classes
// (registerRenderClasses). Safe to call more than once.
void registerUiClasses();

} // namespace engine
