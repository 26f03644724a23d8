/*
 * Makes the physics components known to the type registry and sets up loading of collision meshes.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace lf {

// A new physics component needs its own Add line here to be registered with the rest; the mesh
// loader is not a component and registers itself separately.
void RegisterPhysicsTypes() {
    TypeRegistry::Add<Rigidbody>();
    TypeRegistry::Add<BoxCollider>();
    TypeRegistry::Add<SphereCollider>();
    TypeRegistry::Add<CapsuleCollider>();
    TypeRegistry::Add<MeshCollider>();
    TypeRegistry::Add<ConeTwistJoint>();
    TypeRegistry::Add<HingeJoint>();
    TypeRegistry::Add<RagdollBuilder>();
    CollisionMesh::RegisterLoader();
}

}  // namespace lf
