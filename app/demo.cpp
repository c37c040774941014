/*
 * Builds a two-object scene in code and runs it for five simulated seconds, with one behaviour
 * that moves, logs and counts by means of an update, a delayed call and a routine. At 180 degrees
 * per second a turn takes 2 seconds, so about two turns fit into the run.
 */
#include "app/demo.h"

#include "engine/engine.h"

#include <string>

namespace vornhollow::app {

namespace {
// Circles the origin and reports each whole turn.
class Orbiter : public engine::Behaviour {
    VH_COMPONENT(Orbiter, engine::Behaviour)
public:
    float degreesPerSecond = 180;
    int turns = 0;

    static void reflect(engine::ClassBuilder<Orbiter>& c) {
        c.field("degreesPerSecond", &Orbiter::degreesPerSecond).method("Report", &Orbiter::Report);
    }
    void Report() { engine::Log::info("orbiter at " + engine::Value(transform().position()).toString()); }

protected:
    void start() override {
        engine::Log::info("orbiter starts");
        // The method is given by name, so the string has to match the one registered in reflect().
        invoke("Report", 0.5f);
        startRoutine(countTurns());
    }
    void update() override {
        transform().RotateAround({0, 0, 0}, engine::Vector3::up(),
                                 degreesPerSecond * engine::Time::deltaTime());
    }

private:
    engine::Routine countTurns() {
        // Turns are counted by the clock, not by the angle: a changed speed takes effect from the
        // next wait on.
        for (;;) {
            co_await engine::WaitForSeconds(360.0f / degreesPerSecond);
            ++turns;
            engine::Log::info("turn " + std::to_string(turns) +
                              " at t=" + engine::Value(engine::Time::time()).toString());
        }
    }
};
} // namespace

int runDemo() {
    engine::registerEngineClasses();
    engine::registerClass<Orbiter>();
    engine::World world;
    engine::GameObject* root = world.createObject("Demo");
    engine::GameObject* moon = world.createObject("Moon", root);
    moon->transform().setLocalPosition({10, 0, 0});
    moon->addComponent<Orbiter>();
    world.runFor(5.0f);
    engine::Log::info("ran " + std::to_string(engine::Time::frameCount()) + " frames");
    return 0;
}

} // namespace vornhollow::app
