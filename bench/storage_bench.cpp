// Player progress storage: turning the full record into its line (goal: at most 20 us), a full
// crash-safe Save (dominated by the two fsyncs), and Load from the store and from the file.

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "scratch_data.h"
#include "storage/data_centre.h"
#include "storage/player_prefs.h"

#include <benchmark/benchmark.h>

#include <string>

using Vornhollow::DataCentre;
using Vornhollow::PlayerPrefs;

namespace {

// A fresh data directory holding a saved record, removed again when the benchmark ends.
class SavedRecord {
public:
    SavedRecord() {
        DataCentre::resetForTests();
        DataCentre::Coins = 123456;
        DataCentre::UnlockLevel2.fill(true);
        DataCentre::Save();
        engine::Log::clear();
    }
    ~SavedRecord() { DataCentre::resetForTests(); }

private:
    bench::ScratchData data_{"storage"};
};

void BM_SerializeRecord(benchmark::State& state) {
    SavedRecord record;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string line = PlayerPrefs::serializeForTests();
        bytes = line.size();
        benchmark::DoNotOptimize(line);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeRecord);

// The part of Save before the disk: 52 sets into the store, then the line.
void BM_StoreAndSerializeRecord(benchmark::State& state) {
    SavedRecord record;
    for (auto _ : state) {
        PlayerPrefs::SetInt("Coins", DataCentre::Coins);
        DataCentre::SaveArray(DataCentre::UnlockLevel1, "UnlockLevel1");
        DataCentre::SaveArray(DataCentre::UnlockLevel2, "UnlockLevel2");
        DataCentre::SaveArray(DataCentre::UnlockLevel3, "UnlockLevel3");
        DataCentre::SaveArray(DataCentre::UnlockBase, "UnlockBase");
        DataCentre::SaveArray(DataCentre::UnlockWeapon, "UnlockWeapon");
        for (const char* key :
             {"SCORE", "equipedGun", "SelectedWeaponMenu", "AdsIncrement1000", "AdsIncrement2000",
              "AdsIncrement5000", "AdsIncrement15000", "AdsIncrement50000", "LIKEGAMECOUNTER"})
            PlayerPrefs::SetInt(key, 0);
        for (const char* key : {"MUSIC", "SOUND", "LIKEGAME", "RATEGAME"}) PlayerPrefs::SetBool(key, true);
        benchmark::DoNotOptimize(PlayerPrefs::serializeForTests());
    }
}
BENCHMARK(BM_StoreAndSerializeRecord);

// Everything Save does, including the temporary file, fsync, rename and directory sync.
void BM_Save(benchmark::State& state) {
    SavedRecord record;
    for (auto _ : state) {
        ++DataCentre::Coins;
        DataCentre::Save();
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// Load as the screens call it: every key from the in-memory store.
void BM_Load(benchmark::State& state) {
    SavedRecord record;
    for (auto _ : state) DataCentre::Load();
}
BENCHMARK(BM_Load);

// Load in a new process: the store reads and parses the file first.
void BM_LoadFromFile(benchmark::State& state) {
    SavedRecord record;
    for (auto _ : state) {
        PlayerPrefs::resetForTests();
        DataCentre::Load();
        engine::Log::clear(); // the store logs the line it read
    }
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMicrosecond);

} // namespace
