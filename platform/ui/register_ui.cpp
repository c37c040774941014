#include "ui/ui.h"

// Button and Text live in their own files; they are registered here once they exist.
#if __has_include("ui/button.h")
#include "ui/button.h"
#define VH_HAVE_BUTTON_AND_TEXT 1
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
