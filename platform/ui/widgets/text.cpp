/*
 * Publishes a text widget's fields under their scene file names, and asks for the object's
 * RectTransform on waking.
 */
#include "ui/widgets/text.h"

#include "engine/object/game_object.h"
#include "ui/layout/rect_transform.h"

namespace engine {

void Text::awake() {
    RectTransform::of(*gameObject());
}

void Text::reflect(ClassBuilder<Text>& c) {
    c.field("text", &Text::text).field("color", &Text::color);
    c.field("font", &Text::font).field("fontSize", &Text::fontSize);
    c.enumField("fontStyle", &Text::fontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"});
    // Row by row from the top, each left to right, as TextAnchor lists them: the fifth name,
    // MiddleCenter, stands for value 4. A name out of place would pick another anchor.
    c.enumField("alignment", &Text::alignment,
                {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                 "LowerLeft", "LowerCenter", "LowerRight"});
    c.enumField("horizontalOverflow", &Text::horizontalOverflow, {"Wrap", "Overflow"});
    c.enumField("verticalOverflow", &Text::verticalOverflow, {"Truncate", "Overflow"});
    c.field("lineSpacing", &Text::lineSpacing)
        .field("backdrop", &Text::backdrop)
        .field("backdropPadding", &Text::backdropPadding);
}

} // namespace engine
