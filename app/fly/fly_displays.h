#pragma once
// The pictures of `vornhollow fly --displays DIR [--displays-every S]`: each cockpit display as a
// PNG named after its panel, at the end of the flight (NAME.png) and every S seconds of it
// (NAME-0012.5s.png; with two or three decimals when S needs them, so no two share a name).

#include <filesystem>
#include <string>

namespace vornhollow::app {

class FlyDisplays {
public:
    FlyDisplays(std::filesystem::path folder, double every);

    // Whether the scene's panels can be written: it has some, and their names (which come from
    // the scene) are distinct and stay inside the folder. Empty when they can, else why not.
    std::string check() const;

    // Writes the pictures due at game time `time` (all of them when `final`). False with
    // `error` when the scene has no displays or a file cannot be written.
    bool writeDue(double time, bool final, std::string& error);
    int written() const { return written_; }

private:
    std::filesystem::path folder_;
    double every_;     // 0: only at the end
    int decimals_ = 1; // of the time in a periodic picture's name
    int next_ = 1;     // the next periodic picture is due at next_ × every_
    int written_ = 0;
};

} // namespace vornhollow::app
