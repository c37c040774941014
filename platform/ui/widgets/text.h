#pragma once
// A text widget: the string it shows, in a DejaVu font, laid out in its rectangle.
//   {"type": "Text", "text": "Coins: 0", "color": [1, 1, 1, 1], "fontSize": 28,
//    "alignment": "MiddleCenter", "fontStyle": "Bold"}
// Lines break at spaces to fit the width (horizontalOverflow Wrap) and lines after the first that
// do not fit the height are left out (verticalOverflow Truncate); whatever is drawn is clipped to
// the rectangle.
//   {"type": "Text", ..., "backdrop": [0, 0, 0, 0.55]}   a plate behind the words

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Behaviour {
    VH_COMPONENT(Text, Behaviour)
public:
    std::string text;
    Color color = Color::white();
    std::string font = "DejaVu Sans"; // a font family: "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"
    int fontSize = 14;                // in canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    // A plate drawn behind what the text says (not the whole box), `backdropPadding` units round
    // it, so a HUD's text stays readable over a bright sky; clear (the default) draws none.
    Color backdrop = Color::clear();
    float backdropPadding = 6;

    static void reflect(ClassBuilder<Text>& c);

protected:
    void awake() override;
};

} // namespace engine
