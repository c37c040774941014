/*
 * Reads the CSV text of a controls table into rows and finds the row for a given time. load
 * fetches the file and hands the text to parse, which stops at the first bad line and names it. at
 * then walks forward through the rows with a cursor that parse resets, so it may be called only
 * after load or parse has returned true, with times that do not go back.
 */
#include "app/fly/fly_controls.h"

#include "engine/core/files.h"
#include "engine/core/portable/float_chars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace vornhollow::app {

namespace {
// The columns after the time, in file order: the header's name and the row's field.
struct Column {
    const char* name;
    float ControlsRow::*field;
};
// isHeader, headerText and parse all run over this table, so its order is the order in the file. A
// new column also needs a field in ControlsRow and parse's initializer and message changed.
constexpr Column Columns[] = {{"collective", &ControlsRow::collective},
                              {"cyclic_x", &ControlsRow::cyclicX},
                              {"cyclic_y", &ControlsRow::cyclicY},
                              {"pedals", &ControlsRow::pedals}};
constexpr size_t FieldCount = 1 + std::size(Columns);

// Takes off the carriage return as well, so files with Windows line ends read the same.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string headerText() {
    std::string text = "time";
    for (const Column& c : Columns) text += std::string(",") + c.name;
    return text;
}

bool isHeader(const std::vector<std::string>& fields) {
    if (fields.size() != FieldCount || lowered(trimmed(fields[0])) != "time") return false;
    for (size_t i = 0; i < std::size(Columns); ++i)
        if (lowered(trimmed(fields[i + 1])) != Columns[i].name) return false;
    return true;
}

// A finite number, nothing else in the field; from_chars refuses values past the double range.
bool number(const std::string& field, double& out) {
    const std::string t = trimmed(field);
    const char* begin = t.data();
    // from_chars takes no leading plus sign, so "+0.5" is read from the 0 on.
    if (!t.empty() && t[0] == '+') ++begin;
    const auto r = engine::fromChars(begin, t.data() + t.size(), out);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(out);
}
} // namespace

bool ControlsTable::load(const std::filesystem::path& path, std::string& error) {
    std::string why;
    const std::optional<std::string> text = engine::readFile(path, &why);
    if (!text) {
        error = "cannot read the controls file " + path.string() + ": " + why;
        return false;
    }
    return parse(*text, path.string(), error);
}

bool ControlsTable::parse(const std::string& text, const std::string& name, std::string& error) {
    rows_.clear();
    cursor_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool first = true;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = name + ":" + std::to_string(lineNumber) + ": ";
        const std::string t = trimmed(line);
        // Skipped before `first` is cleared, so a header may still follow comments and blank
        // lines.
        if (t.empty() || t[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(t);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        // getline gives no field after a last comma: "0,1,0,0," splits into four. With the empty
        // one added the count is five, and the error points to the empty value.
        if (t.back() == ',') fields.push_back("");
        const bool header = first && isHeader(fields);
        first = false;
        if (header) continue;
        if (fields.size() != FieldCount) {
            error = where + "expected 5 values (time, collective, cyclic X, cyclic Y, pedals), got " +
                    std::to_string(fields.size());
            return false;
        }
        double v[FieldCount];
        for (size_t i = 0; i < FieldCount; ++i)
            if (!number(fields[i], v[i])) {
                error = where + "\"" + trimmed(fields[i]) + "\" is not a number";
                if (rows_.empty()) error += " (a header row is " + headerText() + ")";
                return false;
            }
        if (v[0] < 0) {
            error = where + "the time " + trimmed(fields[0]) + " is before the start";
            return false;
        }
        // Equal times pass; at then gives the later of the two rows.
        if (!rows_.empty() && v[0] < rows_.back().time) {
            error = where + "the time " + trimmed(fields[0]) + " is before the previous row's";
            return false;
        }
        ControlsRow row{v[0], 0, 0, 0, 0};
        for (size_t i = 0; i < std::size(Columns); ++i) {
            // Compared as double, before the cast to float could round a value just past 1 down to
            // it.
            if (v[i + 1] < -1 || v[i + 1] > 1) {
                error = where + Columns[i].name + " " + trimmed(fields[i + 1]) + " is outside -1..1";
                return false;
            }
            row.*Columns[i].field = static_cast<float>(v[i + 1]);
        }
        rows_.push_back(row);
    }
    if (rows_.empty()) {
        error = name + ": no rows of controls";
        return false;
    }
    return true;
}

// Needs at least one row. The cursor never moves back, so the times asked for must not either.
// With rows at 0 and 8, 7.9 gives the first and 8 the second; past the last row, that one holds
// on.
const ControlsRow& ControlsTable::at(double time) {
    while (cursor_ + 1 < rows_.size() && rows_[cursor_ + 1].time <= time) ++cursor_;
    return rows_[cursor_];
}

} // namespace vornhollow::app
