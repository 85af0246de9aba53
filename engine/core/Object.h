#pragma once
// Base of everything that lives in a scene and can die, and the weak handle to it.

#include <memory>
#include <type_traits>

namespace qm {

class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A token that expires when this object is deleted; weak handles watch it.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

/// A weak handle: reads as empty once its target has been destroyed (at the end of the
/// frame in which Destroy was called). Keep these, never raw pointers, across frames.
/// T may also be an interface that objects implement: the handle is made from the object
/// and watches the object's life.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>>>
    Ref(U* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    /// Forgets the target.
    void reset() { *this = Ref(); }

private:
    template <typename> friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

} // namespace qm
