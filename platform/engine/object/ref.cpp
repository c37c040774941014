/*
 * Deletes a reference block once its last holder lets go.
 */
#include "engine/object/ref.h"

namespace engine {

void RefBlock::release() {
    if (--count == 0) delete this;
}

} // namespace engine
