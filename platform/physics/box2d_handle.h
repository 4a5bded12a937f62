#pragma once
// A pointer to a Box2D object that public headers can hold without naming Box2D: the physics
// .cpp files include detail/box2d_types.h, which says what each tag stands for, and then use a
// handle as the plain pointer it is. Elsewhere a handle can only be stored, copied and tested.

#include <cstddef>
#include <type_traits>

namespace wm::detail {

struct Box2DBodyTag;
struct Box2DFixtureTag;
struct Box2DJointTag;
struct Box2DWorldTag;

// Specialised in detail/box2d_types.h.
template <class Tag>
struct Box2DTypeOf;

// The Box2D type of a tag, looked up only when a member template using it is used (U delays
// it), so the handle itself compiles without Box2D.
template <class Tag, class U>
using Box2DType = typename Box2DTypeOf<std::conditional_t<std::is_void_v<U>, Tag, Tag>>::type;

template <class Tag>
class Box2DHandle {
public:
    Box2DHandle() = default;
    Box2DHandle(std::nullptr_t) {}
    template <class T>
    Box2DHandle(T* pointer) : pointer_(pointer) {
        static_assert(std::is_same_v<T, Box2DType<Tag, T>>);
    }

    template <class U = void>
    Box2DType<Tag, U>* get() const {
        return static_cast<Box2DType<Tag, U>*>(pointer_);
    }
    template <class U = void>
    Box2DType<Tag, U>* operator->() const {
        return get<U>();
    }
    template <class T>
    requires std::is_same_v<std::remove_const_t<T>, Box2DType<Tag, T>>
    operator T*() const { return static_cast<T*>(pointer_); }
    // Down to a kind of joint, with static_cast.
    template <class T>
    requires(std::is_base_of_v<Box2DType<Tag, T>, T> &&
             !std::is_same_v<std::remove_const_t<T>, Box2DType<Tag, T>>) explicit
    operator T*() const {
        return static_cast<T*>(get<T>());
    }

    explicit operator bool() const { return pointer_ != nullptr; }
    friend bool operator==(Box2DHandle a, Box2DHandle b) { return a.pointer_ == b.pointer_; }
    friend bool operator==(Box2DHandle a, std::nullptr_t) { return a.pointer_ == nullptr; }

private:
    void* pointer_ = nullptr;
};

using BodyHandle = Box2DHandle<Box2DBodyTag>;
using FixtureHandle = Box2DHandle<Box2DFixtureTag>;
using JointHandle = Box2DHandle<Box2DJointTag>;
using WorldHandle = Box2DHandle<Box2DWorldTag>;

} // namespace wm::detail
