#pragma once
// Single-instance components that survive scene loads. The first one of a class created in a
// run registers itself and is kept for the rest of the run; a later one destroys its whole
// object as it is created, so a manager placed in every scene still exists once.

#include "engine/engine.h"

namespace Vornhollow {

// T names its base class for the type registry: static constexpr const char* singletonName.
template <class T> class Singleton : public engine::Behaviour {
public:
    static const engine::TypeInfo& staticType() {
        static const engine::TypeInfo& info =
            engine::TypeInfo::define<Singleton<T>, engine::Behaviour>(T::singletonName);
        return info;
    }
    const engine::TypeInfo& type() const override { return staticType(); }
    using Super = engine::Behaviour;

    // The registered instance; never searched for or created. Empty once it is destroyed.
    static T* Instance() { return _instance.get(); }

protected:
    Singleton() = default;

    void awake() override {
        if (_instance) {
            engine::World::current()->destroy(gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
        gameObject()->keepAcrossLoads();
    }

private:
    // Never cleared: a destroyed instance simply reads as empty.
    static inline engine::Ref<T> _instance;
};

} // namespace Vornhollow
