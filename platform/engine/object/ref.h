#pragma once
// Weak references to scene objects and components.
//
// A Ref reads as empty once its target is destroyed, and keeps answering the exact class of
// what it pointed to (the menu framework compares classes of screens whose scene is gone).
// Testing one costs a pointer and a load: the target owns a small shared block that it clears
// when it dies; the block lives on while references to it remain.

#include <cstdint>
#include <type_traits>

namespace engine {

class TypeInfo;
class GameObject;
class Component;

struct RefBlock {
    void* target = nullptr;         // cleared when the target is destroyed
    const TypeInfo* type = nullptr; // the exact class of the target; kept after death
    uint32_t count = 1;             // references, plus one held by the living target

    void retain() { ++count; }
    // Out of line: inlined, GCC 12 warns about a use after the delete that cannot happen.
    void release();
};

// Implemented by GameObject and Component: the block of a live target, created on demand.
RefBlock* refBlockOf(GameObject* object);
RefBlock* refBlockOf(Component* component);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : block_(target ? refBlockOf(target) : nullptr) {
        if (block_) block_->retain();
    }
    // From a reference to a subclass (component references only; objects have no subclasses).
    template <class U, class = std::enable_if_t<std::conjunction_v<
                           std::negation<std::is_same<T, U>>, std::negation<std::is_same<T, GameObject>>,
                           std::negation<std::is_same<U, GameObject>>, std::is_base_of<T, U>>>>
    Ref(const Ref<U>& other) : block_(other.block()) {
        if (block_) block_->retain();
    }
    Ref(const Ref& other) : block_(other.block_) {
        if (block_) block_->retain();
    }
    Ref(Ref&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    Ref& operator=(const Ref& other) {
        if (other.block_) other.block_->retain();
        if (block_) block_->release();
        block_ = other.block_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            if (block_) block_->release();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }
    ~Ref() {
        if (block_) block_->release();
    }

    // Null when never set or when the target has been destroyed.
    T* get() const { return block_ ? static_cast<T*>(static_cast<Stored*>(block_->target)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return block_ && block_->target; }
    bool alive() const { return block_ && block_->target; }

    // The exact class of the target, even after it was destroyed; null if never set.
    const TypeInfo* type() const { return block_ ? block_->type : nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    RefBlock* block() const { return block_; }

private:
    // The block stores a GameObject* or a Component*; casting goes through the stored base.
    using Stored =
        std::conditional_t<std::is_same_v<std::remove_const_t<T>, GameObject>, GameObject, Component>;
    RefBlock* block_ = nullptr;
};

} // namespace engine
