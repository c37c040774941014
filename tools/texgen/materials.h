#pragma once
// The material files: which picture a surface takes, how it is laid and how bright, as the scenes
// name them ("material": "materials/stone.json").

#include <string>
#include <utility>
#include <vector>

namespace texgen {

// (file name under the scenes folder, its JSON text), in a fixed order.
std::vector<std::pair<std::string, std::string>> makeMaterialFiles();

} // namespace texgen
