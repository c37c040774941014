#pragma once
// A scene load in progress, as SceneManager::LoadSceneAsync hands it out.

namespace engine {

// A routine waits on it with a named condition (see world/routine.h on GCC 12):
//   WaitUntil loaded([op] { return op->isDone(); });
//   co_await loaded;
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const = 0; // 0..1
    virtual bool failed() const = 0;    // done, but the scene could not be loaded
};

} // namespace engine
