/*
 * Checks that BGMUSIC starts and stops the AudioSource on its object, and switches its enabled
 * flag, as the music switch and the time scale change.
 */
#include "shell/bgmusic.h"
#include "shell_fixture.h"
#include "ui/audio/audio_source.h"

namespace Vornhollow::testing {

using BackgroundMusic = ShellTest;

TEST_F(BackgroundMusic, FollowsTheMusicSwitchAndTheTimeScaleFromTheNextFrame) {
    engine::GameObject* object = world->createObject("Music");
    auto* player = object->addComponent<engine::AudioSource>();
    player->clip = "theme";
    // With this off, the first start has to come from BGMUSIC.
    player->playOnAwake = false;
    object->addComponent<BGMUSIC>();
    world->runFrame();
    EXPECT_TRUE(object->scene()->isSurviving());
    EXPECT_TRUE(player->isPlaying());

    struct Step {
        bool music;
        float scale;
        bool playing;
    };
    const Step steps[] = {
        {false, 1, false}, {true, 1, true}, {true, 0, false}, {true, 1, true}, {false, 0, false}};
    // Order matters: each step starts from the state the one before left.
    for (const Step& s : steps) {
        DataCentre::MUSIC = s.music;
        engine::Time::setTimeScale(s.scale);
        world->runFrame();
        EXPECT_EQ(player->isPlaying(), s.playing) << "music " << s.music << " scale " << s.scale;
        EXPECT_EQ(player->enabled(), s.playing);
    }
    // One start in the first frame, then one each at the second and fourth steps.
    EXPECT_EQ(player->playCount(), 3);
}

} // namespace Vornhollow::testing
