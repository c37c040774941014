#pragma once
// The preview's pictures, by file name.

#include "chargen/characters.h"

namespace chargen {

// With `clip`, only that clip of the soldier, larger, at eight times through it.
Files previewSheets(const std::string& clip = {});

} // namespace chargen
