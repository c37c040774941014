#pragma once
// A text widget: the string it shows and its colour.
//   {"type": "Text", "text": "Coins: 0", "color": [1, 1, 1, 1]}

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflection.h"

#include <string>

namespace engine {

class Text : public Behaviour {
    VH_COMPONENT(Text, Behaviour)
public:
    std::string text;
    Color color = Color::white();

    static void reflect(ClassBuilder<Text>& c);
};

} // namespace engine
