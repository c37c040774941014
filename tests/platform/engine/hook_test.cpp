#include "engine/core/hook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HookTest, HandlersRunInBindingOrderAndAnUnboundOneNoMore) {
    engine::Hook<std::vector<std::string>&> hook;
    hook += [](std::vector<std::string>& seen) { seen.push_back("a"); };
    const engine::Hook<>::Token b = hook.bind([](std::vector<std::string>& seen) { seen.push_back("b"); });
    hook += [](std::vector<std::string>& seen) { seen.push_back("a"); };
    std::vector<std::string> seen;
    hook(seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "a"}));

    hook.unbind(b);
    hook.unbind(b); // a second unbind, or one of a token never given, does nothing
    hook.unbind(0);
    seen.clear();
    hook(seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(hook.size(), 2u);
}

// A handler that changes the list while the hook runs: the run in progress sees the list as it
// was, the next run sees the change.
TEST(HookTest, BindingOrUnbindingDuringARunTakesEffectFromTheNextRun) {
    engine::Hook<> hook;
    std::vector<std::string> seen;
    engine::Hook<>::Token late = 0;
    const engine::Hook<>::Token first = hook.bind([&] {
        seen.push_back("first");
        hook.unbind(late);
        if (hook.size() < 3) hook += [&] { seen.push_back("added"); };
    });
    late = hook.bind([&] { seen.push_back("late"); });
    hook();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
    hook.unbind(first);
    seen.clear();
    hook();
    EXPECT_EQ(seen, (std::vector<std::string>{"added"}));
}
