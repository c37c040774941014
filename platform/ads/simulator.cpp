/*
 * Queues the networks' events and delivers them at frame starts. post() stamps an action with its
 * due time and a sequence number; AdService calls deliverDue() in beginFrame, which runs what is
 * due. answerLoad() settles a load and raises one of its two events, and beginShowing() gives the
 * single place on screen to one ad at a time. All of them share the State object returned by
 * state().
 */
#include "ads/detail/simulator.h"

#include "ads/ad_simulator.h"
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace ads::detail {

namespace {
// Delivers the networks' events at the start of every frame of its world.
class AdService : public engine::WorldSystem {
public:
    explicit AdService(engine::World&) {}
    void beginFrame() override { deliverDue(); }
};

// The frame clock accumulates float steps: an answer due "now" must not slip a frame.
constexpr double DueSlack = 1e-6;
} // namespace

State& state() {
    static State s;
    return s;
}

double now() {
    const engine::World* world = engine::World::current();
    return world ? world->clock().unscaledTime : 0.0;
}

double loadDelay() {
    const float seconds = AdSimulator::loadSeconds;
    // NaN fails the comparison with 0, and isfinite turns an infinite delay into 0 as well.
    return seconds > 0 && std::isfinite(seconds) ? seconds : 0.0;
}

void post(double delay, std::function<void()> action) {
    if (engine::World* world = engine::World::current()) world->service<AdService>();
    State& s = state();
    s.queue.push_back({now() + delay, ++s.sequence, std::move(action)});
}

void deliverDue() {
    State& s = state();
    if (s.queue.empty()) return;
    const double limit = now() + DueSlack;
    std::vector<State::Posted> due;
    // Due actions leave the queue before the first one runs, because an action may post again and
    // so change the vector being walked.
    std::erase_if(s.queue, [&](State::Posted& p) {
        if (p.due > limit) return false;
        due.push_back(std::move(p));
        return true;
    });
    // Due time comes first: an action due at 2.0 runs before one due at 2.5 even if posted later.
    // The sequence only settles ties.
    std::sort(due.begin(), due.end(), [](const State::Posted& a, const State::Posted& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (State::Posted& p : due) p.action();
}

void answerLoad(LoadState& load, uint64_t ticket, const Event<>& loaded,
                const Event<AdFailedToLoadEventArgs>& failed) {
    // After two loads in a row with tickets 1 and 2, answer 1 stops here and only answer 2 counts.
    if (ticket != load.ticket || !load.loading) return;
    load.loading = false;
    if (AdSimulator::fill) {
        // Set before the handlers run, so that one of them can call Show() at once.
        load.loaded = true;
        loaded();
    } else {
        failed({AdSimulator::failureMessage});
    }
}

bool beginShowing(Showing kind, std::string adUnitId, const char* what) {
    State& s = state();
    if (s.showing != Showing::None) {
        engine::Log::warning(std::string("ads: cannot show the ") + what + ": another ad is on screen");
        return false;
    }
    s.showing = kind;
    s.showingUnit = std::move(adUnitId);
    return true;
}

} // namespace ads::detail
