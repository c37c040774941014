#pragma once
// The picture of `vornhollow fly --plot FILE.png`: stacked panels of flight values over a shared
// time axis, drawn with cairo.

#include <filesystem>
#include <string>
#include <vector>

namespace vornhollow::app {

struct PlotTrace {
    std::string name;
    std::vector<float> values; // one per time
    double r, g, b;
};

struct PlotPanel {
    std::string title; // with its unit: "Height (ft)"
    std::vector<PlotTrace> traces;
};

// Writes the panels as a PNG (replacing the file only once it is complete). False with
// `error` when it cannot be written.
bool writeFlightPlot(const std::filesystem::path& path, const std::string& title,
                     const std::vector<float>& times, const std::vector<PlotPanel>& panels,
                     std::string& error);

} // namespace vornhollow::app
