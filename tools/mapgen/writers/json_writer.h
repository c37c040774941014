#pragma once
// Scene files as the repository lays them out: two-space indentation, and every object or list
// whose compact form fits on its line written on one line, so a position reads [12.5, 0, -30].

#include <nlohmann/json.hpp>

#include <string>

namespace mapgen {

using Json = nlohmann::ordered_json;

// The document, ending with a newline. Numbers are written in their shortest exact form, whole
// numbers without a fraction.
std::string writeSceneJson(const Json& document);

} // namespace mapgen
