#pragma once
// A data folder of the benchmark's own, so saves stay out of the player's: created empty and
// made the application's data folder; given back and removed when the object goes. Declare it
// before what saves into it.

#include "engine/core/application.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

class ScratchData {
public:
    explicit ScratchData(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("vh_" + name + "_bench_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Application::setPersistentDataPath(path_);
    }
    ~ScratchData() {
        engine::Application::setPersistentDataPath({});
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace bench
