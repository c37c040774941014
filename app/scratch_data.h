#pragma once
// A data directory of a run's own, removed when the run ends, so that the main job, a picture or
// a campaign neither reads nor changes a player's save.

#include <filesystem>

namespace vornhollow::app {

class ScratchData {
public:
    ScratchData();
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    // Empty when the folder could not be created.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace vornhollow::app
