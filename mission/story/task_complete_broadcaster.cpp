/*
 * Reports a task complete when a suitably tagged collider enters; with no GameManager instance the
 * entry is dropped.
 */
#include "mission/story/task_complete_broadcaster.h"

#include "physics/collider.h"
#include "shell/levels/game_manager.h"

namespace Vornhollow {

void TaskCompleteBroadCaster::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag(PlayerTag)) return;
    if (GameManager* events = GameManager::Instance()) events->TaskCompleted();
}

} // namespace Vornhollow
