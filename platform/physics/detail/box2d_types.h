#pragma once
// What the handles of box2d_handle.h stand for; included by the physics .cpp files (and the
// benchmarks' bare-Box2D baselines) only.

#include "platform/physics/box2d_handle.h"

#include <box2d/box2d.h>

namespace wm::detail {

template <>
struct Box2DTypeOf<Box2DBodyTag> {
    using type = b2Body;
};
template <>
struct Box2DTypeOf<Box2DFixtureTag> {
    using type = b2Fixture;
};
template <>
struct Box2DTypeOf<Box2DJointTag> {
    using type = b2Joint;
};
template <>
struct Box2DTypeOf<Box2DWorldTag> {
    using type = b2World;
};

} // namespace wm::detail
