#pragma once
#include <btBulletCollisionCommon.h>

namespace lf {

// Decides which pairs of collision objects Bullet looks at: the layer matrix,
// triggers against anything with a body, solid shapes only when one of the
// two is a dynamic body, never two parts of one body.
class CollisionFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace lf
