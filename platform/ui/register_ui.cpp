/*
 * Makes the UI's component classes known to the engine through one call, registerUiClasses(). It
 * runs the render registration first, switches on canvas drawing by cameras, then registers the
 * layout, widget, audio, touch and settings classes one by one. Button and Text come last, and
 * only in a build that defines VH_HAVE_BUTTON_AND_TEXT.
 */
#include "ui/ui.h"

#include "ui/audio/button_sound.h"
#include "ui/drawing/canvas_drawing.h"
#include "ui/settings/rebind_control.h"
#include "ui/settings/setting_choice.h"
#include "ui/settings/shown_by_setting.h"
#include "ui/settings/slider.h"
#include "ui/touch/hud_layout.h"
#include "ui/touch/hud_layout_editor.h"
#include "ui/touch/key_hold_area.h"
#include "ui/touch/on_screen_joystick.h"
#include "ui/touch/touch_look_area.h"
#include "ui/widgets/button_shortcut.h"
#include "ui/widgets/raw_image.h"
#include "ui/widgets/rect_mask_2d.h"

// Button and Text live in their own files; CMakeLists.txt defines VH_HAVE_BUTTON_AND_TEXT once
// button.cpp exists (a compile definition, so this file is rebuilt when it appears).
#ifdef VH_HAVE_BUTTON_AND_TEXT
#include "ui/widgets/button.h"
#endif

namespace engine {

void registerUiClasses() {
    registerRenderClasses();
    enableCanvasDrawing();
    registerClass<RectTransform>();
    registerClass<Canvas>();
    registerClass<Image>();
    registerClass<RawImage>();
    registerClass<AudioSource>();
    registerClass<AudioListener>();
    registerClass<Animator>();
    registerClass<OnScreenJoystick>();
    registerClass<ButtonSound>();
    registerClass<KeyHoldArea>();
    registerClass<RectMask2D>();
    registerClass<TouchLookArea>();
    registerClass<ButtonShortcut>();
    registerClass<Slider>();
    registerClass<SettingChoice>();
    registerClass<RebindControl>();
    registerClass<ShownBySetting>();
    registerClass<HudLayout>();
    registerClass<HudLayoutEditor>();
#ifdef VH_HAVE_BUTTON_AND_TEXT
    // Without the define this call drops out, and neither class is registered by this function.
    registerButtonAndText();
#endif
}

} // namespace engine
