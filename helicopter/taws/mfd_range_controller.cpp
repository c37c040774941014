/*
 * Keeps the index of the chosen display range and passes the range to the terrain picture whenever
 * it is selected. Start picks the entry nearest the default; after that two keys move the index
 * one entry at a time, stopping at the ends of the list.
 */
#include "helicopter/taws/mfd_range_controller.h"

#include "helicopter/taws/taws_image_controller.h"
#include "input/input.h"

#include <cmath>

namespace Rotavex::HelicopterSimulation {

// An index outside the list, as with an empty list, gives a range of 0 instead of reading past the
// end.
float MfdRangeController::getRange() const {
    if (selectedRange < 0 || selectedRange >= static_cast<int>(availableRanges.size())) return 0;
    return availableRanges[static_cast<size_t>(selectedRange)];
}

void MfdRangeController::applyRange() {
    if (TawsImageController* picture = taws.get()) picture->changeRange(getRange());
}

void MfdRangeController::start() {
    taws = getComponent<TawsImageController>();
    // Starting value for the search: an entry must differ by less than this to be chosen,
    // otherwise selectedRange stays as it was. A default of 2 picks 2.5 (difference 0.5) over 1
    // (difference 1). On a tie the earlier entry wins.
    float best = 1111;
    for (size_t i = 0; i < availableRanges.size(); ++i) {
        const float difference = std::fabs(availableRanges[i] - defaultRange);
        if (difference < best) {
            selectedRange = static_cast<int>(i);
            best = difference;
        }
    }
    applyRange();
}

void MfdRangeController::update() {
    // The size is cast to int before the subtraction, so an empty list compares with -1 and the
    // index does not move.
    if (engine::Input::GetKeyDown(increaseRangeKey) &&
        selectedRange < static_cast<int>(availableRanges.size()) - 1) {
        ++selectedRange;
        applyRange();
    } else if (engine::Input::GetKeyDown(decreaseRangeKey) && selectedRange > 0) {
        --selectedRange;
        applyRange();
    }
}

void MfdRangeController::reflect(engine::ClassBuilder<MfdRangeController>& c) {
    c.field("availableRanges", &MfdRangeController::availableRanges)
        .field("defaultRange", &MfdRangeController::defaultRange)
        .field("selectedRange", &MfdRangeController::selectedRange)
        .enumField("increaseRangeKey", &MfdRangeController::increaseRangeKey, engine::keyCodeNames())
        .enumField("decreaseRangeKey", &MfdRangeController::decreaseRangeKey, engine::keyCodeNames())
        .field("taws", &MfdRangeController::taws);
}

} // namespace Rotavex::HelicopterSimulation
