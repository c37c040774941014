/*
 * Asks for the object's RectTransform on waking and registers no fields of its own.
 */
#include "ui/widgets/rect_mask_2d.h"

#include "engine/object/game_object.h"
#include "ui/layout/rect_transform.h"

namespace engine {

void RectMask2D::awake() {
    RectTransform::of(*gameObject());
}

void RectMask2D::reflect(ClassBuilder<RectMask2D>&) {}

} // namespace engine
