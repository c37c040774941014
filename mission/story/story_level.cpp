/*
 * Runs a level driven by the story component on its own object: each level event goes to the base
 * class first, then on to the story.
 */
#include "mission/story/story_level.h"

#include "mission/referee/level_unlocks.h"
#include "storage/data_centre.h"

namespace Vornhollow {

void StoryLevel::onEnable() {
    storyController = getComponent<LevelStoryController>();
}

void StoryLevel::OnLevelStart() {
    Level::OnLevelStart();
    if (LevelStoryController* story = storyController.get()) story->StartStory();
}

void StoryLevel::OnLevelComplete() {
    Level::OnLevelComplete();
    recordLevelUnlocks(DataCentre::BaseID, DataCentre::CurrentLevel);
    // Comes after the recording, so the new unlocks are part of what is saved.
    DataCentre::Save();
}

void StoryLevel::OnTaskComplete() {
    Level::OnTaskComplete();
    if (LevelStoryController* story = storyController.get()) story->NextTask();
}

} // namespace Vornhollow
