#include "ui/ui.h"

#include "engine/world/engine_classes.h"

// Button and Text live in their own files; CMakeLists.txt defines VH_HAVE_BUTTON_AND_TEXT once
// button.cpp exists (a compile definition, so this file is rebuilt when it appears).
#ifdef VH_HAVE_BUTTON_AND_TEXT
#include "ui/button.h"
#endif

namespace engine {

void registerUiClasses() {
    registerEngineClasses();
    registerClass<RectTransform>();
    registerClass<Canvas>();
    registerClass<Image>();
    registerClass<Camera>();
    registerClass<AudioSource>();
    registerClass<Animator>();
#ifdef VH_HAVE_BUTTON_AND_TEXT
    registerButtonAndText();
#endif
}

} // namespace engine
