#include "storage/data_centre.h"

#include "storage/player_prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vornhollow {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored integers are 32-bit entries");

namespace {

// One overload per field type of the record: scalars are single entries, arrays go through
// SaveArray / LoadArray under the field's name as tag.
void saveField(const char* key, int value) {
    PlayerPrefs::SetInt(key, value);
}
void saveField(const char* key, bool value) {
    PlayerPrefs::SetBool(key, value);
}
// The bool array converts to a span here, which selects the bool overload of SaveArray.
template <std::size_t N> void saveField(const char* tag, const std::array<bool, N>& array) {
    DataCentre::SaveArray(array, tag);
}

// The current value doubles as the default, so a field with no stored entry keeps what it had.
void loadField(const char* key, int& field) {
    field = PlayerPrefs::GetInt(key, field);
}
void loadField(const char* key, bool& field) {
    field = PlayerPrefs::GetBool(key, field);
}
template <std::size_t N> void loadField(const char* tag, std::array<bool, N>& array) {
    DataCentre::LoadArray(array, tag);
}

} // namespace

// Writes all stored fields first and flushes once at the end.
void DataCentre::Save() {
#define VH_SAVE_FIELD(type, name, ...) saveField(#name, name);
    VH_DATA_CENTRE_STORED_FIELDS(VH_SAVE_FIELD)
#undef VH_SAVE_FIELD
    PlayerPrefs::Flush();
}

// Stored entries replace the values in memory, so a change not yet saved is lost here.
void DataCentre::Load() {
#define VH_LOAD_FIELD(type, name, ...) loadField(#name, name);
    VH_DATA_CENTRE_STORED_FIELDS(VH_LOAD_FIELD)
#undef VH_LOAD_FIELD
}

// Element i goes under the tag followed by i: three elements tagged "A" become A0, A1 and A2. The
// length is not stored. Tags must not overlap once the index is added, as "A" at 10 and "A1" at 0
// would both give A10.
void DataCentre::SaveArray(std::span<const bool> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i) PlayerPrefs::SetBool(tag + std::to_string(i), array[i]);
}

void DataCentre::SaveArray(std::span<const int> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i) PlayerPrefs::SetInt(tag + std::to_string(i), array[i]);
}

void DataCentre::SaveArray(std::span<const float> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i) PlayerPrefs::SetFloat(tag + std::to_string(i), array[i]);
}

void DataCentre::SaveArray(std::span<const std::string> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i) PlayerPrefs::SetString(tag + std::to_string(i), array[i]);
}

// Reads as many elements as the caller's span holds; one without an entry keeps its present value.
void DataCentre::LoadArray(std::span<bool> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = PlayerPrefs::GetBool(tag + std::to_string(i), array[i]);
}

void DataCentre::LoadArray(std::span<int> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = PlayerPrefs::GetInt(tag + std::to_string(i), array[i]);
}

void DataCentre::LoadArray(std::span<float> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = PlayerPrefs::GetFloat(tag + std::to_string(i), array[i]);
}

void DataCentre::LoadArray(std::span<std::string> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = PlayerPrefs::GetString(tag + std::to_string(i), array[i]);
}

void DataCentre::AddCoins(int amount) {
    const int64_t sum = static_cast<int64_t>(Coins) + amount;
    Coins = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Returns stored and process-only fields to their listed initial values, then resets PlayerPrefs
// too, so that a later Load does not bring old values back.
void DataCentre::resetForTests() {
#define VH_RESET_FIELD(type, name, ...) name = type{__VA_ARGS__};
    VH_DATA_CENTRE_STORED_FIELDS(VH_RESET_FIELD)
    VH_DATA_CENTRE_PROCESS_FIELDS(VH_RESET_FIELD)
#undef VH_RESET_FIELD
    PlayerPrefs::resetForTests();
}

} // namespace Vornhollow
