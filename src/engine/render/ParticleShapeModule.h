#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace lf {

// Sphere: anywhere inside `radius`, flying outwards.
// Cone: from a disc of `radius` facing the shape's forward (+z), spreading
//   up to `angle` degrees at the rim; with isEmitFromVolume, from anywhere in
//   the cone up to `length` along it.
// Edge: from a line of `length` along the shape's forward, flying up (+y).
enum class TypeParticleShape { Sphere = 0, Cone = 1, Edge = 2 };

// Where particles are born and which way they fly, relative to the system.
struct ParticleShapeModule {
    bool isEnabled = true;
    TypeParticleShape shapeType = TypeParticleShape::Cone;
    float angle = 25;
    float radius = 1;
    float length = 5;
    bool isEmitFromVolume = false;
    float randomDirectionAmount = 0;  // 0 keeps the shape's direction, 1 flies anywhere
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees

    // A birth point and a unit direction, drawn from lf::Random. Disabled,
    // the shape is a point flying forward.
    void Sample(Vec3& point, Vec3& direction) const;
    void VisitFields(FieldVisitor& v);

private:
    void SampleSphere(Vec3& point, Vec3& direction) const;
    void SampleCone(Vec3& point, Vec3& direction) const;
    void SampleEdge(Vec3& point, Vec3& direction) const;
};

}  // namespace lf
