/*
 * Assembles the humanoid model: a bone hierarchy, a skinned body, the same body cut into per-bone
 * segments, and a separate head, armour, shield and cap. The skeleton comes first, because its
 * rest positions place every body part and give the part builder its bones. Torso, arms and legs
 * are then added to one PartMeshBuilder, from which the whole body and the segments are taken.
 * Head and gear are modelled relative to the bone they hang on, so their nodes need no offset. The
 * bone order is shared by the rest matrices, part weights and skin joints, and must stay the same
 * in all of them.
 */
#include "tools/modelgen/HumanoidModel.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "tools/modelgen/HumanoidBones.h"
#include "tools/modelgen/MeshWinding.h"
#include "tools/modelgen/PartMeshBuilder.h"
#include "tools/modelgen/TieredMesh.h"

namespace lf::tools {

namespace {

constexpr float kPi = 3.14159265f;

// Node indices and rest transforms of the bones, both indexed by TypeBone.
struct Skeleton {
    int rig = -1;
    int bones[kBoneCount] = {};
    std::vector<Mat4> rest;  // model space, per bone
};

// Adds the nodes with offsets relative to their parents, then works out where each bone rests in
// model space.
Skeleton BuildSkeleton(Model& m, const HumanoidDescription& d) {
    Skeleton s;
    s.rig = m.AddNode("Rig", -1, {0, 0, 0});
    auto add = [&](TypeBone b, TypeBone parent, const Vec3& at) {
        // kCount as the parent means the bone hangs directly on the rig. A real parent must have
        // been added already: its slot in `bones` is zero until then, and the child would silently
        // end up under node 0.
        const int p = parent == TypeBone::kCount ? s.rig : s.bones[Index(parent)];
        s.bones[Index(b)] = m.AddNode(BoneName(b), p, at);
    };
    constexpr TypeBone kTop = TypeBone::kCount;
    add(TypeBone::Hips, kTop, {0, d.hipsHeight, 0});
    add(TypeBone::Spine, TypeBone::Hips, {0, d.spineUp, 0});
    add(TypeBone::Head, TypeBone::Spine, {0, d.neckUp, 0});
    add(TypeBone::LeftArm, TypeBone::Spine, {-d.shoulderWidth, d.shoulderUp, 0});
    add(TypeBone::LeftForeArm, TypeBone::LeftArm, {-d.upperArm, 0, 0});
    add(TypeBone::RightArm, TypeBone::Spine, {d.shoulderWidth, d.shoulderUp, 0});
    add(TypeBone::RightForeArm, TypeBone::RightArm, {d.upperArm, 0, 0});
    add(TypeBone::LeftUpLeg, TypeBone::Hips, {-d.hipWidth, -d.hipDown, 0});
    add(TypeBone::LeftLeg, TypeBone::LeftUpLeg, {0, -d.thigh, 0});
    add(TypeBone::LeftFoot, TypeBone::LeftLeg, {0, -d.shin, 0});
    add(TypeBone::RightUpLeg, TypeBone::Hips, {d.hipWidth, -d.hipDown, 0});
    add(TypeBone::RightLeg, TypeBone::RightUpLeg, {0, -d.thigh, 0});
    add(TypeBone::RightFoot, TypeBone::RightLeg, {0, -d.shin, 0});
    for (int b = 0; b < kBoneCount; ++b) {
        Vec3 at(0);
        // Adding up the offsets is enough because the rest pose has no turns or scales; with a
        // rotated node the chain would need full matrices. The default left knee comes out at y =
        // 0.93 - 0.06 - 0.41 = 0.46.
        for (int n = s.bones[b]; n >= 0; n = m.nodes[static_cast<size_t>(n)].parent) at += m.nodes[static_cast<size_t>(n)].position;
        s.rest.push_back(glm::translate(Mat4(1), at));
    }
    return s;
}

Vec3 At(const Skeleton& s, TypeBone b) { return Vec3(s.rest[static_cast<size_t>(Index(b))][3]); }

// Binds a part to one bone alone; -1 is no bone's index.
PartWeights Follow(TypeBone bone) { return {Index(bone), -1, {0, 0, 0}, {0, 1, 0}, 0, 1}; }

// `from` and `to` span an axis, and t0 and t1 are fractions along it that bound the blend between
// the two bones. They may lie outside 0 to 1, which the limbs use to blend on both sides of a
// joint.
PartWeights Blend(TypeBone bone, TypeBone next, const Vec3& from, const Vec3& to, float t0, float t1) {
    return {Index(bone), Index(next), from, to, t0, t1};
}

// Places the parts around the hips, spine and head bones. Only the pelvis and chest follow the
// description's radii; the belt, buckle, collar and neck have fixed sizes, so larger body radii
// can swallow them.
void BuildTorso(PartMeshBuilder& b, const Skeleton& s, const HumanoidDescription& d) {
    const Vec3 hips = At(s, TypeBone::Hips);
    const Vec3 spine = At(s, TypeBone::Spine);
    const Vec3 head = At(s, TypeBone::Head);
    const PartWeights waist = Blend(TypeBone::Hips, TypeBone::Spine, hips, spine, 0.2f, 0.9f);
    b.Ellipsoid(hips + Vec3(0, -0.02f, 0), d.pelvisRadii, {0, 1, 0}, TypeSwatch::Pants, Follow(TypeBone::Hips));
    b.Ellipsoid(hips + Vec3(0, 0.07f, 0), {0.205f, 0.05f, 0.15f}, {0, 1, 0}, TypeSwatch::Belt, waist);
    // Centred 0.135 m forward with a depth of 0.025, the buckle reaches 0.16, just ahead of the
    // belt's 0.15.
    b.Ellipsoid(hips + Vec3(0, 0.07f, 0.135f), {0.045f, 0.035f, 0.025f}, {0, 1, 0}, TypeSwatch::Buckle, waist);
    b.Ellipsoid(spine + Vec3(0, 0.06f, 0), d.chestRadii, {0, 1, 0}, TypeSwatch::Shirt,
                Blend(TypeBone::Hips, TypeBone::Spine, hips, spine, 0.3f, 1.0f));
    // Collar and neck.
    b.Ellipsoid(head + Vec3(0, -0.02f, 0), {0.1f, 0.04f, 0.09f}, {0, 1, 0}, TypeSwatch::ShirtDark, Follow(TypeBone::Spine));
    // The neck starts below the head bone and ends inside the head sphere, which hides its top and
    // keeps a gap from opening when the head turns.
    b.Capsule(head + Vec3(0, -0.03f, 0), head + Vec3(0, 0.09f, 0), 0.065f, TypeSwatch::Skin,
              Blend(TypeBone::Spine, TypeBone::Head, head, head + Vec3(0, 0.1f, 0), 0.3f, 0.9f));
}

// `side` is -1 for the left arm and 1 for the right, and must match the direction in which the
// skeleton lays that arm along x. There is no hand bone, so wrist and hand are measured from the
// elbow and the glove and cuff follow the forearm.
void BuildArm(PartMeshBuilder& b, const Skeleton& s, const HumanoidDescription& d, TypeBone arm, TypeBone fore,
              float side) {
    const Vec3 shoulder = At(s, arm);
    const Vec3 elbow = At(s, fore);
    const Vec3 wrist = elbow + Vec3(side * d.foreArm, 0, 0);
    const Vec3 hand = wrist + Vec3(side * 0.055f, 0, 0);
    b.Ellipsoid(shoulder + Vec3(-side * 0.01f, 0, 0), {0.095f, 0.1f, 0.095f}, {1, 0, 0}, TypeSwatch::Shirt,
                Follow(arm));
    // Upper arm and forearm overlap at the elbow and blend over the same stretch of space. Both
    // measure along the 0.26 m upper arm, one from each end: 0.85 to 1.15 here and -0.15 to 0.15
    // below each cover 0.039 m either side of the joint, so the two skins bend together.
    b.Capsule(shoulder + Vec3(side * 0.02f, 0, 0), elbow, d.armRadius, TypeSwatch::Skin,
              Blend(arm, fore, shoulder, elbow, 0.85f, 1.15f));
    b.Capsule(elbow, wrist, d.foreArmRadius, TypeSwatch::Skin, Blend(fore, arm, elbow, shoulder, -0.15f, 0.15f));
    b.Ellipsoid(hand, {d.handRadius * 1.05f, d.handRadius * 0.9f, d.handRadius}, {1, 0, 0}, TypeSwatch::Glove,
                Follow(fore));
    b.Ellipsoid(wrist + Vec3(-side * 0.015f, 0, 0), {0.07f, 0.04f, 0.07f}, {1, 0, 0}, TypeSwatch::ShirtDark,
                Follow(fore));
}

// Needs no side, because the legs hang straight down and the parts have no sideways offset. The
// knee blends like the elbow, here 0.15 * 0.41, about 0.06 m, to either side. The shoe sits 0.05 m
// forward of the ankle to form the toes.
void BuildLeg(PartMeshBuilder& b, const Skeleton& s, const HumanoidDescription& d, TypeBone up, TypeBone leg,
              TypeBone foot) {
    const Vec3 hip = At(s, up);
    const Vec3 knee = At(s, leg);
    const Vec3 ankle = At(s, foot);
    b.Capsule(hip + Vec3(0, 0.03f, 0), knee, d.thighRadius, TypeSwatch::Pants, Blend(up, leg, hip, knee, 0.85f, 1.15f));
    b.Capsule(knee, ankle + Vec3(0, 0.03f, 0), d.shinRadius, TypeSwatch::Pants,
              Blend(leg, up, knee, hip, -0.15f, 0.15f));
    b.Ellipsoid(ankle + Vec3(0, -0.015f, 0.05f), {0.075f, 0.06f, 0.135f}, {0, 1, 0}, TypeSwatch::Shoe, Follow(foot));
    b.Ellipsoid(ankle + Vec3(0, -0.06f, 0.05f), {0.078f, 0.02f, 0.138f}, {0, 1, 0}, TypeSwatch::Sole, Follow(foot));
}

// Sides around of a round part, per detail tier: a sphere's segments and
// rings, or a cylinder's segments.
struct RoundTiers {
    int segments[TieredMesh::kTiers];
    int rings[TieredMesh::kTiers];
};

constexpr RoundTiers kHeadTiers{{40, 20, 12}, {28, 14, 8}};
constexpr RoundTiers kEarTiers{{12, 8, 6}, {8, 5, 4}};

// A sphere of `radii` placed by `place` into every tier of `m`.
void TieredSphere(TieredMesh& m, const RoundTiers& k, const Mat4& place, float diameter, const Vec2& uv) {
    for (int t = 0; t < TieredMesh::kTiers; ++t) {
        // The sphere has radius 1, so the scale inside `place` gives the final radii. `diameter`
        // is passed separately and has to be kept in step with that scale by the caller.
        MeshWinding::Append(m.tier(t), *MeshBuilder::Sphere(1, k.segments[t], k.rings[t]), place, uv);
        // A meridian of r rings has 2r sides.
        m.Note(t, diameter, std::min(k.segments[t], 2 * k.rings[t]));
    }
}

void TieredCylinder(TieredMesh& m, const int (&segments)[TieredMesh::kTiers], float radius, float height,
                    const Mat4& place, const Vec2& uv) {
    for (int t = 0; t < TieredMesh::kTiers; ++t) {
        MeshWinding::Append(m.tier(t), *MeshBuilder::Cylinder(radius, height, segments[t]), place, uv);
        // Takes the radius as given, so `place` should only move and turn the cylinder, not scale
        // it.
        m.Note(t, 2 * radius, segments[t]);
    }
}

// The round head's sphere, mapped by longitude and latitude with the front
// at the middle of the image, so the face images paint on it without
// stretching where the face is.
void AppendHeadSphere(Mesh& m, const HumanoidDescription& d, int segments, int rings) {
    const Vec3 center(0, d.headUp, 0);
    // Indices start after whatever vertices the mesh already holds.
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float pitch = (v - 0.5f) * kPi;
        // Runs one past the last segment: the first and last columns lie on the same line at the
        // back of the head but need u = 0 and u = 1, otherwise the last strip would squeeze the
        // whole image in backwards.
        for (int k = 0; k <= segments; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(segments);
            const float yaw = (u - 0.5f) * 2 * kPi;
            // u = 0.5 gives yaw 0 and therefore +z, the front; v runs from the chin side at 0 to
            // the crown at 1.
            const Vec3 dir(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
            // A slightly egg-shaped head: fuller cheeks, a flatter crown.
            const Vec3 radii(d.headRadius * 1.02f, d.headRadius * 0.97f, d.headRadius);
            m.vertices.push_back(center + dir * radii);
            // Dividing by the radii tilts the normal to fit the stretched surface; `dir` alone is
            // right only for a true sphere.
            m.normals.push_back(glm::normalize(dir / radii));
            m.uv.emplace_back(u, v);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int k = 0; k < segments; ++k) {
            // a and b are neighbours on one ring, c and e sit above them on the next. With 40
            // segments a row has 41 vertices, so the quad at r = 1, k = 0 uses 41, 42, 82 and 83.
            const uint32_t a = base + static_cast<uint32_t>(r * row + k), b = a + 1, c = a + static_cast<uint32_t>(row),
                           e = c + 1;
            m.indices.insert(m.indices.end(), {a, b, e, a, e, c});
        }
    }
    // This receives the whole mesh and a single centre, so the sphere goes in before the ears,
    // which have centres of their own.
    MeshWinding::FaceOutwards(m, center);
}

// The head with its face, and coarser tiers of it for when it is small on screen.
std::shared_ptr<Mesh> HeadMesh(const HumanoidDescription& d) {
    TieredMesh m;
    for (int t = 0; t < TieredMesh::kTiers; ++t) {
        AppendHeadSphere(m.tier(t), d, kHeadTiers.segments[t], kHeadTiers.rings[t]);
        m.Note(t, 2 * d.headRadius * 1.02f, std::min(kHeadTiers.segments[t], 2 * kHeadTiers.rings[t]));
    }
    // Ears: small ovals on the sides, coloured by the skin at that spot of the face image.
    const Vec3 center(0, d.headUp, 0);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 at = center + Vec3(side * d.headRadius * 0.98f, -0.01f, -0.01f);
        const Mat4 place = glm::translate(Mat4(1), at) * glm::scale(Mat4(1), Vec3(0.03f, 0.055f, 0.045f));
        // u = 0.26 is a yaw of (0.26 - 0.5) * 360, about -86 degrees, which is the -x side of the
        // head where this ear sits. The 0.11 is twice the ear's largest radius.
        TieredSphere(m, kEarTiers, place, 0.11f, Vec2(side < 0 ? 0.26f : 0.74f, 0.5f));
    }
    return m.Take("Head");
}

std::shared_ptr<Mesh> ShieldMesh(const HumanoidDescription& d) {
    TieredMesh m;
    // In the left forearm's space: halfway to the wrist, which lies towards -x, and 0.1 m behind
    // it.
    const Vec3 center(-d.foreArm * 0.5f, 0, -0.1f);
    // A round board facing -z (away from the forearm it is strapped to), a rim and a boss.
    const Mat4 face = glm::translate(Mat4(1), center) * glm::rotate(Mat4(1), kPi / 2, Vec3(1, 0, 0));
    constexpr int kBoard[TieredMesh::kTiers] = {32, 20, 12};
    TieredCylinder(m, kBoard, 0.27f, 0.035f, face, BodyPalette::Uv(TypeSwatch::Wood));
    // The shift is applied before the quarter turn, so -0.012 along y ends up along -z, towards
    // the shield's front.
    TieredCylinder(m, kBoard, 0.29f, 0.025f, face * glm::translate(Mat4(1), Vec3(0, -0.012f, 0)),
                   BodyPalette::Uv(TypeSwatch::MetalDark));
    TieredSphere(m, {{16, 10, 8}, {10, 6, 4}},
                 glm::translate(Mat4(1), center + Vec3(0, 0, -0.02f)) * glm::scale(Mat4(1), Vec3(0.07f, 0.07f, 0.042f)),
                 0.14f, BodyPalette::Uv(TypeSwatch::Metal));
    return m.Take("Shield");
}

// Both variants are in the spine bone's space and become separate meshes, so each can have its own
// node.
std::shared_ptr<Mesh> ArmorMesh(const HumanoidDescription& d, bool isStraps) {
    TieredMesh m;
    if (isStraps) {
        for (float side : {-1.0f, 1.0f}) {
            const Mat4 strap = glm::translate(Mat4(1), Vec3(side * 0.13f, d.shoulderUp + 0.02f, 0)) *
                               glm::scale(Mat4(1), Vec3(0.05f, 0.03f, 0.17f));
            TieredSphere(m, {{14, 10, 8}, {10, 6, 4}}, strap, 0.34f, BodyPalette::Uv(TypeSwatch::Belt));
        }
        return m.Take("ArmorStraps");
    }
    // A breastplate over the chest's front, and a darker ridge down its middle.
    const Vec3 r = d.chestRadii;
    // Wider and deeper than the chest so that it covers the shirt: by default its front reaches
    // 0.015 + 0.19 = 0.205 m against the chest's 0.17. The ridge, at 0.184 + 0.03 = 0.214, stands
    // out just beyond it.
    const Vec3 plateRadii(r.x * 1.1f, r.y * 0.92f, r.z * 1.12f);
    const Mat4 plate = glm::translate(Mat4(1), Vec3(0, 0.07f, 0.015f)) * glm::scale(Mat4(1), plateRadii);
    TieredSphere(m, {{24, 14, 10}, {16, 9, 6}}, plate, 2 * std::max({plateRadii.x, plateRadii.y, plateRadii.z}),
                 BodyPalette::Uv(TypeSwatch::Metal));
    const Mat4 ridge = glm::translate(Mat4(1), Vec3(0, 0.06f, r.z * 1.08f)) *
                       glm::scale(Mat4(1), Vec3(0.03f, r.y * 0.75f, 0.03f));
    // Seen from the front the ridge is a thin bar: its width is the round part.
    TieredSphere(m, {{10, 8, 6}, {10, 5, 4}}, ridge, 0.06f, BodyPalette::Uv(TypeSwatch::MetalDark));
    return m.Take("Armor");
}

// A flat disc of radius 1 with a single level of detail, built straight into a Mesh, which is why
// the bounds are computed here.
std::shared_ptr<Mesh> CapMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "Cap";
    MeshWinding::Append(*m, *MeshBuilder::Cylinder(1, 0.1f, 20), Mat4(1), Vec2(0.5f, 0.5f));
    m->RecalculateBounds();
    return m;
}

// Keeps meshes and meshMaterials the same length, as entry i of one belongs to entry i of the
// other. A negative node stores the mesh without attaching it.
int AddMesh(Model& m, std::shared_ptr<Mesh> mesh, int material, int node) {
    m.meshes.push_back(std::move(mesh));
    m.meshMaterials.push_back(material);
    const int index = static_cast<int>(m.meshes.size()) - 1;
    if (node >= 0) m.nodes[static_cast<size_t>(node)].mesh = index;
    return index;
}

}  // namespace

std::shared_ptr<Model> HumanoidModel::Build(const HumanoidDescription& d) {
    auto m = std::make_shared<Model>();
    const Skeleton s = BuildSkeleton(*m, d);
    m->materials = {{"Body", {1, 1, 1, 1}, "body.png"},
                    {"Face", {1, 1, 1, 1}, "face_angry.png"},
                    {"Meat", {0.72f, 0.18f, 0.16f, 1}, ""},
                    {"Gear", {1, 1, 1, 1}, "body.png"}};
    // Positions in the materials list above; reordering that list means changing these too.
    constexpr int kBody = 0, kFace = 1, kMeat = 2, kGear = 3;

    PartMeshBuilder parts(s.rest);
    BuildTorso(parts, s, d);
    BuildArm(parts, s, d, TypeBone::LeftArm, TypeBone::LeftForeArm, -1);
    BuildArm(parts, s, d, TypeBone::RightArm, TypeBone::RightForeArm, 1);
    BuildLeg(parts, s, d, TypeBone::LeftUpLeg, TypeBone::LeftLeg, TypeBone::LeftFoot);
    BuildLeg(parts, s, d, TypeBone::RightUpLeg, TypeBone::RightLeg, TypeBone::RightFoot);

    const int bodyNode = m->AddNode("Body", s.rig, {0, 0, 0});
    AddMesh(*m, parts.TakeBody("Body"), kBody, bodyNode);
    // Refers to the skin pushed a few lines below, the first and only one, hence index 0.
    m->nodes[static_cast<size_t>(bodyNode)].skin = 0;
    ModelSkin skin;
    skin.name = "RigSkin";
    // Joints go in bone order because the part weights name bones by that same index.
    for (int b = 0; b < kBoneCount; ++b) skin.joints.push_back(s.bones[b]);
    m->skins.push_back(skin);

    for (int b = 0; b < kBoneCount; ++b) {
        const std::string name = std::string("Seg_") + BoneName(static_cast<TypeBone>(b));
        // Bones that yield no segment get neither a mesh nor a node.
        if (auto seg = parts.TakeSegment(b, name)) AddMesh(*m, seg, kBody, m->AddNode(name, s.bones[b], {0, 0, 0}));
    }
    AddMesh(*m, HeadMesh(d), kFace, m->AddNode("HeadMesh", s.bones[Index(TypeBone::Head)], {0, 0, 0}));
    AddMesh(*m, ArmorMesh(d, false), kGear, m->AddNode("Armor", s.bones[Index(TypeBone::Spine)], {0, 0, 0}));
    AddMesh(*m, ArmorMesh(d, true), kGear, m->AddNode("ArmorStraps", s.bones[Index(TypeBone::Spine)], {0, 0, 0}));
    AddMesh(*m, ShieldMesh(d), kGear, m->AddNode("Shield", s.bones[Index(TypeBone::LeftForeArm)], {0, 0, 0}));
    AddMesh(*m, CapMesh(), kMeat, m->AddNode("Cap", s.rig, {0, 0, 0}));
    return m;
}

}  // namespace lf::tools
