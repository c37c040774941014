/*
 * Runs the campaign command: turns its arguments into a plan, drives a headless world through it
 * and prints the results. runCampaignCommand parses first and settles the data directory;
 * runCampaign then sets up the engine, opens the maps in the save and hands the plan to
 * CampaignRun. Results come back through two callbacks that print lines and add to local totals,
 * from which the summary and the exit code are made. Engine settings are shared static state, so
 * order counts: the data path is set before the save is loaded.
 */
#include "app/campaign.h"

#include "app/campaign_run.h"
#include "app/content.h"
#include "app/errors.h"
#include "app/registry.h"
#include "app/scratch_data.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/portable/float_chars.h"
#include "engine/core/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/world/engine_classes.h"
#include "engine/world/random.h"
#include "engine/world/world.h"
#include "fpskit/enemies/difficulty.h"
#include "render/camera.h"
#include "storage/data_centre.h"
#include "storage/player_prefs.h"
#include "ui/widgets/button.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vornhollow::app {

namespace {
namespace fs = std::filesystem;
using Vornhollow::DataCentre;

constexpr const char* usage =
    "usage: vornhollow campaign [--maps 1,2,3] [--levels N] [--seed N] [--data-dir DIR] [--passive]\n"
    "                           [--difficulty easy|normal|hard]";

// What the command line asks for. The defaults stand for options not given: maps 1 to 3 with 10
// levels each, seed 1, and an empty dataDir that runCampaignCommand replaces with a scratch
// directory.
struct Options {
    CampaignPlan plan;
    uint64_t seed = 1;
    fs::path dataDir;
    std::string difficulty; // empty: the save's own setting
};

// Accepts the text only when the number uses all of it, so "3x" fails on the end pointer and an
// empty string fails as well. Both bounds are inclusive.
bool whole(const std::string& text, long long low, long long high, long long& value) {
    const auto r = engine::fromChars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && value >= low && value <= high;
}

// Empty on success, else what is wrong with the command line.
std::string parse(const std::vector<std::string>& args, Options& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--passive") {
            out.plan.passive = true;
            continue;
        }
        // Past --passive, each option takes the next argument as its value, whatever it looks
        // like. This check comes before the name is looked at, so an unknown option in last place
        // is told that it needs a value, not that it is unknown.
        if (i + 1 >= args.size()) return a.rfind("--", 0) == 0 ? a + " needs a value" : "unexpected " + a;
        const std::string& v = args[++i];
        long long n = 0;
        if (a == "--maps") {
            // The plan starts out with maps 1, 2 and 3, which would otherwise be found by the
            // duplicate check below.
            out.plan.maps.clear();
            size_t start = 0;
            // For "1,3" the commas are found at 1 and then, clamped to the size, at 3; start goes
            // 0, 2, 4 and the loop ends. The <= lets "1," come round once more with an empty
            // piece, which is refused, and so is an empty value.
            while (start <= v.size()) {
                const size_t comma = std::min(v.find(',', start), v.size());
                if (!whole(v.substr(start, comma - start), 1, 3, n))
                    return "--maps needs map numbers 1 to 3 separated by commas, got \"" + v + "\"";
                if (std::find(out.plan.maps.begin(), out.plan.maps.end(), n) != out.plan.maps.end())
                    return "--maps names map " + std::to_string(n) + " twice";
                out.plan.maps.push_back(static_cast<int>(n));
                start = comma + 1;
            }
        } else if (a == "--levels") {
            if (!whole(v, 1, 10, n)) return "--levels needs a number of levels from 1 to 10, got " + v;
            out.plan.levels = static_cast<int>(n);
        } else if (a == "--seed") {
            // Read straight into the unsigned 64-bit seed instead of through whole(), whose long
            // long could not hold the upper half of the range.
            const auto r = engine::fromChars(v.data(), v.data() + v.size(), out.seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size())
                return "--seed needs a whole number, got " + v;
        } else if (a == "--data-dir") {
            out.dataDir = v;
        } else if (a == "--difficulty") {
            if (v != "easy" && v != "normal" && v != "hard")
                return "--difficulty needs easy, normal or hard, got " + v;
            out.difficulty = v;
        } else {
            return "unknown option " + a;
        }
    }
    return {};
}

const char* outcomeWord(Outcome o) {
    return o == Outcome::Won ? "won" : o == Outcome::Lost ? "lost" : "unfinished";
}

// A save that has reached the maps asked for: each map and its first level are open (every
// level, for a passive run, which goes on after a loss).
void openMaps(const CampaignPlan& plan) {
    DataCentre::Load();
    for (const int map : plan.maps) {
        // Map numbers start at 1 and the arrays at 0. Flags are only ever set here, so levels
        // already open in a save given by --data-dir stay open. The indexes rely on parse() having
        // kept maps within 1 to 3 and levels within 1 to 10.
        DataCentre::UnlockBase[static_cast<size_t>(map - 1)] = true;
        auto& levels = map == 1   ? DataCentre::UnlockLevel1
                       : map == 2 ? DataCentre::UnlockLevel2
                                  : DataCentre::UnlockLevel3;
        for (int i = 0; i < (plan.passive ? plan.levels : 1); ++i) levels[static_cast<size_t>(i)] = true;
    }
    DataCentre::Save();
}

// Says on the campaign's output what became of the save: a damaged one found at the start, and
// whether the progress reached the disk. False when it did not.
bool reportSave(std::FILE* out) {
    using Vornhollow::PlayerPrefs;
    // Damage found at the start is only reported; it does not make the result false, unlike a
    // failed write below.
    if (const std::string& damage = PlayerPrefs::damageFound(); !damage.empty()) {
        const std::string copy = PlayerPrefs::damagedCopy();
        std::fprintf(out, "campaign: the save %s was damaged: %s. %s\n", PlayerPrefs::path().c_str(),
                     damage.c_str(),
                     copy.empty() ? "Nothing of it could be kept."
                                  : ("What it held is kept as " + copy + ".").c_str());
    }
    if (const std::string& error = PlayerPrefs::lastFlushError(); !error.empty()) {
        std::fprintf(out, "campaign: the progress was not saved: %s\n", error.c_str());
        return false;
    }
    return true;
}

int runCampaign(const Options& options, const fs::path& content, std::FILE* out) {
    engine::registerEngineClasses();
    engine::registerButtonAndText();
    registerAllClasses();
    // Starts the log empty, so the errors counted at the end come from this run.
    engine::Log::clear();
    engine::Log::setConsole(false); // the campaign prints its own lines; errors are counted below
    engine::Application::setHeadless(true);
    engine::Application::resetQuit();
    engine::Camera::setDrawing(false);
    // Must come before openMaps(), which loads and saves the progress.
    engine::Application::setPersistentDataPath(options.dataDir);

    engine::World world;
    world.setFrameStep(1.0f / 60.0f);
    engine::Random::seed(options.seed);
    engine::SceneManager::setSceneDirectory(content / "scenes");
    engine::SceneManager::setReproducibleAsync(true);
    openMaps(options.plan);
    // The difficulty asked for plays this run only: the save's own setting comes back after.
    const std::string key(fpskit::DifficultyKey);
    // Remembered apart from the text, so that a key which was absent is deleted again afterwards
    // and not left behind with a value.
    const bool hadDifficulty = engine::SettingsStore::HasKey(key);
    const std::string savedDifficulty = engine::SettingsStore::GetString(key);
    if (!options.difficulty.empty()) engine::SettingsStore::SetString(key, options.difficulty);

    int won = 0, lost = 0, unfinished = 0, coins = 0, shots = 0, hits = 0, levels = 0;
    double seconds = 0, damage = 0, health = 0;
    // The hands work on the world and the run keeps a reference to the hands, so they are declared
    // in this order and are destroyed in the reverse one.
    PlayerHands hands(world);
    CampaignRun run(hands, options.plan);
    int code = 0;
    std::string lastNote;
    try {
        run.play(
            [&](const LevelResult& r) {
                std::fprintf(
                    out,
                    "map %d level %d: %s in %.1f s, kills %s, health %s, coins +%d; shots %d, hit %d, "
                    "damage taken %.0f\n",
                    r.map, r.level, outcomeWord(r.outcome), r.seconds, r.kills.c_str(), r.health.c_str(),
                    r.coinsPaid, r.shotsFired, r.shotsHit, r.damageTaken);
                if (!r.stuck.empty()) std::fprintf(out, "  %s\n", r.stuck.c_str());
                // Flushed after each level so that progress shows during a long run, even when the
                // output is a file or a pipe.
                std::fflush(out);
                (r.outcome == Outcome::Won ? won : r.outcome == Outcome::Lost ? lost : unfinished) += 1;
                coins += r.coinsPaid;
                seconds += r.seconds;
                shots += r.shotsFired;
                hits += r.shotsHit;
                damage += r.damageTaken;
                // atof stops at the percent sign: "64%" adds 64. Text without a leading number
                // adds 0.
                health += std::atof(r.health.c_str());
                ++levels;
            },
            [&](const std::string& note) {
                // Only a note equal to the one just before is dropped; the same text after a
                // different note is printed again.
                if (note == lastNote) return; // the same visit to the shop again
                std::fprintf(out, "%s\n", note.c_str());
                lastNote = note;
            });
    } catch (const CampaignStop& stop) {
        // A blocked road ends the play but not the command: the difficulty is still put back and
        // the summary covers the levels reported so far.
        std::fprintf(out, "campaign stopped: %s\n", stop.what());
        code = 1;
    }
    if (!options.difficulty.empty()) {
        if (hadDifficulty)
            engine::SettingsStore::SetString(key, savedDifficulty);
        else
            engine::SettingsStore::DeleteKey(key);
        engine::SettingsStore::Save();
    }
    // The balance of the fight, over the levels played.
    if (levels > 0)
        std::fprintf(
            out, "fight: %d shots, %d hit (%.0f%%), %.0f hit points taken, %.0f%% health left on average\n",
            shots, hits, shots ? 100.0 * hits / shots : 0.0, damage, health / levels);
    // With 3 maps of 10 levels, 30 are planned. An active run that wins 11 and loses the twelfth
    // prints 11 won, 1 lost and 18 not played.
    const int planned = static_cast<int>(options.plan.maps.size()) * options.plan.levels;
    std::fprintf(
        out,
        "campaign: %d of %d levels won, %d lost, %d unfinished, %d not played; %.1f s of game time; %d "
        "coins paid\n",
        won, planned, lost, unfinished, planned - won - lost - unfinished, seconds, coins);
    int errors = 0;
    // The count goes up for each error line, but only the first five are printed; the total
    // follows.
    for (const engine::LogLine& line : engine::Log::lines())
        if (line.level == engine::LogLevel::Error && ++errors <= 5)
            std::fprintf(out, "%s\n", engine::Log::format(line).c_str());
    if (errors > 0) std::fprintf(out, "campaign: %d errors in the log\n", errors);
    // Called whatever the code is by now, since it also prints the state of the save.
    if (!reportSave(out)) code = 1;
    // Zero needs three things together: no stop or failed save, each planned level won, and no
    // error in the log. A passive run that loses its levels therefore returns 1.
    return code != 0 || won != planned || errors > 0 ? 1 : 0;
}
} // namespace

int runCampaignCommand(const std::vector<std::string>& args, const fs::path& content, std::FILE* out) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::puts(usage);
        return 0;
    }
    Options options;
    if (const std::string error = parse(args, options); !error.empty()) {
        return usageError("campaign", error, usage);
    }
    // Declared outside the if so that it lives until runCampaign has returned, as the run writes
    // its save under this path.
    ScratchData scratch;
    if (options.dataDir.empty()) {
        if (scratch.path().empty()) {
            return commandError("campaign",
                                std::string("cannot create a data directory: ") + std::strerror(errno), 1);
        }
        options.dataDir = scratch.path();
    }
    return runCampaign(options, content, out);
}

} // namespace vornhollow::app
