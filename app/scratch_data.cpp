#include "app/scratch_data.h"

#include "app/content.h"

#include <cstdlib>
#include <string>

namespace vornhollow::app {

// Creates a uniquely named folder under the system's temporary directory, which the destructor
// deletes with all its contents.
ScratchData::ScratchData() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(ProductName) + "-data-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in pattern's own buffer; on failure path_ stays
    // empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchData::~ScratchData() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

} // namespace vornhollow::app
