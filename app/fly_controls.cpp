/*
 * Turns comma-separated text into a time-ordered list of control rows and finds the row in force
 * as time moves on. Loading reads the whole file and hands its text to the parser, which empties
 * the table, then checks and stores it line by line. Lookups move a cursor that the parser resets,
 * so a successful parse must come before the first lookup, and lookup times must not go back.
 */
#include "app/fly_controls.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace vornhollow::app {

namespace {
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The number must be finite and fill the whole field, so "3x" and "inf" fail. std::from_chars
// takes no leading plus, hence the skip.
bool number(const std::string& field, double& out) {
    const std::string t = trimmed(field);
    const char* begin = t.data();
    if (!t.empty() && t[0] == '+') ++begin;
    const auto r = std::from_chars(begin, t.data() + t.size(), out);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(out);
}
} // namespace

bool ControlsTable::load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the controls file " + path.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string(), error);
}

bool ControlsTable::parse(const std::string& text, const std::string& name, std::string& error) {
    rows_.clear();
    cursor_ = 0;
    std::istringstream in(text);
    std::string line;
    int number_ = 0;
    bool first = true;
    while (std::getline(in, line)) {
        ++number_;
        const std::string where = name + ":" + std::to_string(number_) + ": ";
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(t);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        // std::getline gives no empty field after a last comma. Adding it makes "0,1,0,0," five
        // fields, so the error names the empty value, not a wrong count.
        if (!t.empty() && t.back() == ',') fields.push_back("");
        double probe;
        if (first && !number(fields[0], probe)) { // a header
            first = false;
            continue;
        }
        first = false;
        if (fields.size() != 5) {
            error = where + "expected 5 values (time, collective, cyclic X, cyclic Y, pedals), got " +
                    std::to_string(fields.size());
            return false;
        }
        double v[5];
        for (size_t i = 0; i < 5; ++i)
            if (!number(fields[i], v[i])) {
                error = where + "\"" + trimmed(fields[i]) + "\" is not a number";
                return false;
            }
        if (v[0] < 0) {
            error = where + "the time " + trimmed(fields[0]) + " is before the start";
            return false;
        }
        if (!rows_.empty() && v[0] < rows_.back().time) {
            error = where + "the time " + trimmed(fields[0]) + " is before the previous row's";
            return false;
        }
        rows_.push_back({v[0], static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3]),
                         static_cast<float>(v[4])});
    }
    if (rows_.empty()) {
        error = name + ": no rows of controls";
        return false;
    }
    return true;
}

const ControlsRow& ControlsTable::at(double time) {
    while (cursor_ + 1 < rows_.size() && rows_[cursor_ + 1].time <= time) ++cursor_;
    return rows_[cursor_];
}

} // namespace vornhollow::app
