#pragma once
// The controls table of `vornhollow fly --controls FILE.csv`: rows of time (seconds) and the four
// axis values, which hold from their time until the next row's:
//
//     time,collective,cyclic_x,cyclic_y,pedals
//     0,-1,0,0,0
//     8,0.45,0,0,-0.05
//
// The first row may be that header, with exactly those names (any letter case); any other row
// that is not numbers is an error, so a typo is never skipped as a header. Blank lines and lines
// starting with # are skipped. Times must be finite and must not go back; each axis value lies
// in -1..1, the range of the axes.

#include <filesystem>
#include <string>
#include <vector>

namespace vornhollow::app {

struct ControlsRow {
    double time;
    float collective, cyclicX, cyclicY, pedals;
};

class ControlsTable {
public:
    // Reads the file; on failure returns false with `error` naming the file and line.
    bool load(const std::filesystem::path& path, std::string& error);
    // Parses text as if read from `name`.
    bool parse(const std::string& text, const std::string& name, std::string& error);

    // The row in force at `time`: the last one at or before it (the first before any).
    const ControlsRow& at(double time);
    bool empty() const { return rows_.empty(); }

private:
    std::vector<ControlsRow> rows_;
    size_t cursor_ = 0;
};

} // namespace vornhollow::app
