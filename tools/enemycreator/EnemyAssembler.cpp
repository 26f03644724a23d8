/*
 * Builds an enemy's template from a rigged model in two stages. First Tree writes JSON with two
 * copies of the skeleton, one animated and one ragdoll, wired together by "#root/..." reference
 * strings. Build then instantiates it, lets RagdollBuilder make the bodies, and has FitHead,
 * FillZones and EnemyCreator fill in what depends on live colliders and masses, before dumping the
 * objects back to JSON. Names tie the stages together: a node named in one method is looked up by
 * the same text in others, so both must change together.
 */
#include "tools/enemycreator/EnemyAssembler.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/mobs/AimMarker.h"
#include "game/mobs/Bone.h"
#include "game/mobs/CutStump.h"
#include "game/mobs/DOManager.h"
#include "game/mobs/MobParameter.h"
#include "tools/enemycreator/EnemyCreator.h"

namespace lf::tools {

namespace {

using Json = nlohmann::ordered_json;

// The ragdoll's parts: each has a body, a hit zone and a Bone.
const std::vector<std::string> kZones = {"Hips",        "Spine",     "Head",    "LeftArm",    "LeftForeArm", "RightArm",
                                         "RightForeArm", "LeftUpLeg", "LeftLeg", "RightUpLeg", "RightLeg"};
// Every bone the ragdoll copies from the animation; feet have no body of their own.
const std::vector<std::string> kBones = {"Spine",    "Hips",      "Head",    "LeftArm",  "LeftForeArm",
                                         "RightArm", "RightForeArm", "LeftUpLeg", "LeftLeg", "LeftFoot",
                                         "RightUpLeg", "RightLeg",  "RightFoot"};
// Parts a blade cuts off, at the elbows, the knees and the neck.
const std::vector<std::string> kCuttable = {"LeftForeArm", "RightForeArm", "LeftLeg", "RightLeg", "Head"};
// The rigid meshes a cut body is drawn from: the segments of the skinned
// body, and the head, which is rigid already.
bool IsCutMesh(const std::string& name) { return name.rfind("Seg_", 0) == 0 || name == "HeadMesh"; }
// The flesh on both sides of a cut: a ball just wider than the limb, so it
// covers the limb's rounded end.
constexpr float kFleshOverLimb = 1.12f;
// Used for both sides of a neck cut in place of a capsule radius, since the head's capsule is far
// wider than the neck.
constexpr float kNeckRadius = 0.07f;
// The radius is 1, so a ball's local scale is directly its radius.
const char* kFleshMesh = "proc:sphere?radius=1&segments=14&rings=8";
const char* kCutFace = "enemies/face_cut.material.json";

bool IsIn(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// The rotation is a quaternion written in the order x, y, z, w.
Json Pose(const ModelNode& n) {
    return {{"position", {n.position.x, n.position.y, n.position.z}},
            {"rotation", {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w}}};
}

// A flesh ball of the meat material, sized when the ragdoll's bodies are known.
Json Flesh(const std::string& name, const std::string& material) {
    return {{"name", name},
            {"components", {{{"type", "MeshRenderer"}, {"mesh", kFleshMesh}, {"materials", {material}}}}}};
}

// An event's list with a single call in it: Hook("#root:Enemy", "Dead") gives [{"target":
// "#root:Enemy", "op": "Dead"}].
Json Hook(const std::string& target, const std::string& op) { return Json::array({{{"target", target}, {"op", op}}}); }

// The alpha keys stay at 1 from start to end, so only the colour changes over time.
Json Gradient(const char* from, const char* to) {
    return {{"colorKeys", {{{"color", from}, {"time", 0}}, {{"color", to}, {"time", 1}}}},
            {"alphaKeys", {{{"alpha", 1}, {"time", 0}}, {{"alpha", 1}, {"time", 1}}}}};
}

}  // namespace

EnemyAssembler::EnemyAssembler(Scene& scene, const Model& model, std::string modelPath)
    : scene_(scene), model_(model), modelPath_(std::move(modelPath)) {}

// Path to a bone of the ragdoll copy. RigJson nests the nodes as the model does, so the model's
// own path is valid below Ragdoll. The bone must exist in the model, as the result of FindNode is
// used unchecked.
std::string EnemyAssembler::RagdollPath(const std::string& bone) const {
    return "#root/Ragdoll/" + model_.NodePath(model_.FindNode(bone));
}

// The same bone in the animated copy, which hangs directly below the root. Both copies use the
// same names, so the prefix alone tells them apart.
std::string EnemyAssembler::MecanimPath(const std::string& bone) const {
    return "#root/" + model_.NodePath(model_.FindNode(bone));
}

// Gathers the cut meshes at this bone and at all depths below it, because a cut at the elbow takes
// the hand along. A stack replaces recursion, and the final sort makes the result independent of
// the order in which the nodes were visited.
std::vector<std::string> EnemyAssembler::Segments(const std::string& bone) const {
    std::vector<std::string> out;
    std::vector<int> stack{model_.FindNode(bone)};
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        const ModelNode& node = model_.nodes[static_cast<size_t>(n)];
        if (IsCutMesh(node.name)) out.push_back(node.name);
        for (int c : node.children) stack.push_back(c);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string EnemyAssembler::BodyMaterial(const EnemyKind& kind) const {
    // A kind without a body of its own shares the model's material. Otherwise the file is named
    // after the kind, so a kind named "gunner" gets "enemies/body_gunner.material.json".
    return kind.body.empty() ? MeshPath("Body") : "enemies/body_" + kind.name + ".material.json";
}

void EnemyAssembler::AddZoneParts(Json& bone, const std::string& name, bool isRagdoll) const {
    // In practice these are the two feet: they follow the animation like the other bones, so they
    // get a Bone, but there is no body or hit zone for them.
    if (isRagdoll && IsIn(kBones, name) && !IsIn(kZones, name)) bone["components"] = Json::array({{{"type", "Bone"}}});
    if (!isRagdoll || !IsIn(kZones, name)) return;
    bone["tag"] = "Enemy";
    bone["components"] = Json::array({{{"type", "Bone"}}, {{"type", "AimMarker"}}});
    if (IsIn(kCuttable, name)) bone["components"].push_back({{"type", "CutStump"}});
    // The ring starts hidden, with a radius of 1, because the limb's collider does not exist yet.
    // FillZones finds it by this name and PlaceRing fits it.
    bone["children"].push_back({{"name", "WhipCircle"},
                                {"active", false},
                                {"components",
                                 {{{"type", "MeshRenderer"},
                                   {"mesh", "proc:cylinder?radius=1&height=0.04&segments=32"},
                                   {"materials", {"enemies/whip_circle.material.json"}},
                                   {"isCastShadows", false}}}}});
    // FillZones later looks for these effects as children named Kick and Blood.
    bone["children"].push_back({{"template", "enemies/fx/kick.json"}});
    bone["children"].push_back({{"template", "enemies/fx/blood.json"}});
}

// The severed part: hidden until the cut, then loose with its own body.
void EnemyAssembler::AddCutPiece(Json& bone, const std::string& name) const {
    // The capsule and the body are left without sizes or mass here. FillCut copies both from the
    // limb once the ragdoll has been built.
    Json piece = {{"name", "Cut"}, {"tag", "Enemy"}, {"layer", "AimMarker"}, {"active", false}, {"children", Json::array()}};
    piece["components"] = Json::array({{{"type", "Rigidbody"}},
                                       {{"type", "CapsuleCollider"}},
                                       {{"type", "Bone"}},
                                       {{"type", "AimMarker"}}});
    for (const std::string& seg : Segments(name)) {
        const int node = model_.FindNode(seg);
        const int parent = model_.nodes[static_cast<size_t>(node)].parent;
        const ModelNode& n = model_.nodes[static_cast<size_t>(node)];
        const std::string material =
            model_.materials[static_cast<size_t>(model_.meshMaterials[static_cast<size_t>(n.mesh)])].name;
        const std::string mesh = model_.meshes[static_cast<size_t>(n.mesh)]->name;
        // A head that comes off wears the dead face: the face's own changes stay on the body's head.
        const std::string look = material == "Body" ? "#body" : material == "Face" ? kCutFace : MeshPath(material);
        Json s = {{"name", seg},
                  {"components", {{{"type", "MeshRenderer"}, {"mesh", MeshPath(mesh)}, {"materials", {look}}}}}};
        // The piece is flat: its meshes are direct children of Cut, whichever bone they came from.
        // A mesh from a bone further down, such as a hand below a forearm, therefore takes over
        // that bone's pose. The pose is relative to the bone above, so this fits bones directly
        // below the cut one.
        if (model_.nodes[static_cast<size_t>(parent)].name != name) s.update(Pose(model_.nodes[static_cast<size_t>(parent)]));
        piece["children"].push_back(s);
    }
    // It has no position, so it sits at the joint where the piece was cut. FillFlesh finds it as
    // "Cap" and sizes it.
    piece["children"].push_back(Flesh("Cap", MeshPath("Meat")));
    piece["children"].push_back({{"template", "enemies/fx/blood.json"}});
    bone["children"].push_back(piece);
}

// The body's side of each cut below this bone, hidden until its cut.
void EnemyAssembler::AddStumps(Json& bone, const ModelNode& n) const {
    // The stump belongs to the bone above the cut, at the joint, because that side stays on the
    // body. For a cut forearm the upper arm gets "Stump_LeftForeArm" at the elbow, a name
    // FillFlesh builds again to find it.
    for (int c : n.children) {
        const ModelNode& child = model_.nodes[static_cast<size_t>(c)];
        if (!IsIn(kCuttable, child.name)) continue;
        Json stump = Flesh("Stump_" + child.name, MeshPath("Meat"));
        stump["active"] = false;
        stump["position"] = {child.position.x, child.position.y, child.position.z};
        bone["children"].push_back(stump);
    }
}

// Effects hang on the ragdoll because MobJson and EnemyJson refer to them there, for example as
// Death, Electric and Flame below Spine. Moving one to another bone means changing its reference
// as well.
void EnemyAssembler::AddEffects(Json& bone, const std::string& name, bool isRagdoll) const {
    if (!isRagdoll) return;
    std::vector<const char*> effects;
    if (name == "Head") effects = {"stars"};
    if (name == "Spine") effects = {"death", "electric", "flame"};
    if (name == "Hips") effects = {"lift", "bubble"};
    for (const char* e : effects) bone["children"].push_back({{"template", std::string("enemies/fx/") + e + ".json"}});
}

// Writes one bone and, by recursion, those below it. Tree calls it twice from the same node: the
// animated copy gets bare bones with poses, while the ragdoll copy also gets zones, effects, rigid
// meshes, cut pieces and stumps.
Json EnemyAssembler::RigJson(int index, bool isRagdoll, const EnemyKind& kind) const {
    const ModelNode& n = model_.nodes[static_cast<size_t>(index)];
    Json j = {{"name", n.name}};
    j.update(Pose(n));
    // Set before the Add helpers run, since they append to this list and a later assignment would
    // throw their nodes away.
    j["children"] = Json::array();
    if (isRagdoll) j["layer"] = "AimMarker";
    AddZoneParts(j, n.name, isRagdoll);
    AddEffects(j, n.name, isRagdoll);
    for (int c : n.children) {
        const ModelNode& child = model_.nodes[static_cast<size_t>(c)];
        // A child without a mesh is a bone and is followed down. A child with a mesh is handled
        // below as a leaf, so its own children in the model are not visited.
        if (child.mesh < 0) {
            j["children"].push_back(RigJson(c, isRagdoll, kind));
            continue;
        }
        // The skinned body is left out because Tree adds it as one renderer beside the rig, and
        // the model's Cap because AddCutPiece makes its own.
        if (!isRagdoll || child.skin >= 0 || child.name == "Cap") continue;
        const bool isArmor = child.name == "Armor" || child.name == "ArmorStraps";
        // The model may carry armour and a shield, but only the kinds that wear them keep the
        // nodes.
        if ((isArmor && !kind.isArmor) || (child.name == "Shield" && !kind.isShield)) continue;
        const bool isSegment = child.name.rfind("Seg_", 0) == 0;
        const std::string material = model_.materials[static_cast<size_t>(model_.meshMaterials[static_cast<size_t>(child.mesh)])].name;
        // Segments start hidden because the skinned body is drawn in one piece until the first
        // cut. Other rigid meshes, such as the head, show from the start.
        Json m = {{"name", child.name}, {"active", !isSegment}};
        m.update(Pose(child));
        // "#body" is a placeholder that ReplaceBody later swaps for the kind's material, so the
        // code that writes meshes need not work it out.
        m["components"] = {{{"type", "MeshRenderer"},
                            {"mesh", MeshPath(model_.meshes[static_cast<size_t>(child.mesh)]->name)},
                            {"materials", {material == "Body" ? "#body" : MeshPath(material)}}}};
        if (child.name == "Armor") {
            m["tag"] = "DynamicObject";
            m["layer"] = "Carried";
            m["components"].push_back({{"type", "Rigidbody"}, {"mass", 3}, {"isKinematic", true}});
            // Unlike the shield's, this box starts disabled, and the AimMarker below holds it as
            // its armorCollider.
            m["components"].push_back({{"type", "BoxCollider"}, {"enabled", false}, {"size", {0.52, 0.5, 0.4}}, {"center", {0, 0.07, 0.02}}});
            m["components"].push_back({{"type", "MobParameter"}, {"typeMob", 2}, {"typeDO", 4}, {"_live", 5},
                                       {"velocityDamage", 4}, {"damageForce", 40}, {"damage", 2},
                                       {"bodyT", "#self"}, {"aimMarkers", {"#self:AimMarker"}},
                                       {"soundAs", "#root:AudioSource[2]"}, {"damageAc", {"sounds/clang.wav"}}});
            m["components"].push_back({{"type", "AimMarker"}, {"objectT", "#self"}, {"objectRb", "#self:Rigidbody"},
                                       {"mobParameter", "#self:MobParameter"}, {"damageKof", 1},
                                       {"armorCollider", "#self:BoxCollider"}});
            m["components"].push_back(CarrierBreak(child.name, 3));
            // Index 3 is the MobParameter: MeshRenderer, Rigidbody and BoxCollider come before it.
            // A component added ahead of it would send the hook to the wrong one; the shield below
            // counts the same way.
            m["components"][3]["onDead"] = Hook("#self:DOManager", "Dead");
            // Each plate is a name, a centre and a size, in the carrier's own space. The names
            // must be the ones CarrierBreak lists.
            m["children"] = Json::array({BrokenPlates(child.name, {{"Left", {-0.13, 0.07, 0.12}, {0.25, 0.46, 0.06}},
                                                                   {"Right", {0.13, 0.07, 0.12}, {0.25, 0.46, 0.06}},
                                                                   {"Back", {0, 0.07, -0.12}, {0.48, 0.44, 0.06}}})});
        }
        if (child.name == "Shield") {
            m["tag"] = "DynamicObject";
            m["layer"] = "Carried";
            m["components"].push_back({{"type", "Rigidbody"}, {"mass", 3}, {"isKinematic", true}});
            m["components"].push_back({{"type", "BoxCollider"}, {"size", {0.58, 0.58, 0.08}}, {"center", {-0.12, 0, -0.1}}});
            // The shield also refers to the enemy's own MobParameter through objectMobParameter,
            // as the gun does; the armour has no such link.
            m["components"].push_back({{"type", "MobParameter"}, {"typeMob", 2}, {"typeDO", 2}, {"_live", 100},
                                       {"velocityDamage", 4}, {"damageForce", 40}, {"damage", 2},
                                       {"bodyT", "#self"}, {"aimMarkers", {"#self:AimMarker"}},
                                       {"objectMobParameter", "#root:MobParameter"},
                                       {"soundAs", "#root:AudioSource[2]"}, {"damageAc", {"sounds/clang.wav"}}});
            m["components"].push_back({{"type", "AimMarker"}, {"objectT", "#self"}, {"objectRb", "#self:Rigidbody"},
                                       {"mobParameter", "#self:MobParameter"}, {"damageKof", 1}});
            m["components"].push_back(CarrierBreak(child.name, 2));
            m["components"][3]["onDead"] = Hook("#self:DOManager", "Dead");
            m["children"] = Json::array({BrokenPlates(child.name, {{"Upper", {-0.12, 0.14, -0.1}, {0.58, 0.29, 0.08}},
                                                                   {"Lower", {-0.12, -0.14, -0.1}, {0.58, 0.29, 0.08}}})});
        }
        j["children"].push_back(m);
    }
    // It has to be this bone, as EnemyJson refers to the gun as a child of RightForeArm.
    if (isRagdoll && kind.isGun && n.name == "RightForeArm") j["children"].push_back(GunObject());
    if (isRagdoll && IsIn(kCuttable, n.name)) AddCutPiece(j, n.name);
    if (isRagdoll) AddStumps(j, n);
    return j;
}

// A carried piece that breaks when its own life runs out: armour into its
// plates, a shield into two halves, each a loose mob of its own.
Json EnemyAssembler::CarrierBreak(const std::string& name, int pieces) const {
    // Lists the MobParameters of the plates that BrokenPlates creates under Broken, by name: for
    // armour the first is "#self/Broken/Left:MobParameter". Any name other than "Armor" counts as
    // a shield. The number of pieces may be at most the number of names, 3 or 2, since the index
    // is not checked.
    Json parts = Json::array();
    const std::vector<std::string> names = name == "Armor" ? std::vector<std::string>{"Left", "Right", "Back"}
                                                           : std::vector<std::string>{"Upper", "Lower"};
    for (int i = 0; i < pieces; ++i) parts.push_back("#self/Broken/" + names[static_cast<size_t>(i)] + ":MobParameter");
    return {{"type", "DOManager"},
            {"objectLiveT", "#self"},
            {"objectLiveGo", "#self"},
            {"objectDeadParentT", "#self/Broken"},
            {"objectDeadParentGo", "#self/Broken"},
            {"effectParentT", "#self/Broken"},
            {"doSoundAs", "#root:AudioSource[2]"},
            {"doSoundAc", "sounds/hit_heavy.wav"},
            {"objectMobParameter", "#self:MobParameter"},
            {"objectDeadMobParameters", parts},
            {"directionForce", {0, 0.6, 0}}};
}

Json EnemyAssembler::BrokenPlates(const std::string& name, const std::vector<Plate>& plates) const {
    // The parent is inactive, so the plates stay out of sight while the carrier is whole.
    Json broken = {{"name", "Broken"}, {"active", false}, {"children", Json::array()}};
    (void)name;
    // Drawn box and collider share one size. The left armour plate, for example, becomes
    // "proc:box?x=0.25&y=0.46&z=0.06". Each plate is kinematic at first and has its own life and
    // AimMarker.
    for (const Plate& p : plates) {
        broken["children"].push_back(
            {{"name", p.name},
             {"tag", "DynamicObject"},
             {"layer", "DynamicObject"},
             {"position", {p.at.x, p.at.y, p.at.z}},
             {"components",
              {{{"type", "MeshRenderer"},
                {"mesh", fmt::format("proc:box?x={}&y={}&z={}", p.size.x, p.size.y, p.size.z)},
                {"materials", {MeshPath("Gear")}}},
               {{"type", "Rigidbody"}, {"mass", 1}, {"isKinematic", true}},
               {{"type", "BoxCollider"}, {"size", {p.size.x, p.size.y, p.size.z}}},
               {{"type", "MobParameter"}, {"typeMob", 2}, {"typeDO", 0}, {"_live", 2}, {"velocityDamage", 6},
                {"damageForce", 12}, {"damage", 2}, {"bodyT", "#self"}, {"aimMarkers", {"#self:AimMarker"}}},
               {{"type", "AimMarker"}, {"objectT", "#self"}, {"objectRb", "#self:Rigidbody"},
                {"mobParameter", "#self:MobParameter"}, {"damageKof", 1}}}}});
    }
    return broken;
}

Json EnemyAssembler::MobJson(const EnemyKind& kind) const {
    // The enemy has one life for its whole body: the AimMarkers of all zones are listed in this
    // one MobParameter at the root.
    Json zones = Json::array();
    for (const std::string& z : kZones) zones.push_back(RagdollPath(z) + ":AimMarker");
    const std::string spine = RagdollPath("Spine");
    const std::string hips = RagdollPath("Hips");
    Json mob = {{"type", "MobParameter"},
                {"typeMob", 0},
                {"typeDO", 0},
                {"_live", kind.life},
                {"velocityDamage", 5},
                {"damageForce", 150},
                {"damage", 2},
                {"effectDeadPr", spine + "/Death:ParticleSystem"},
                {"camTargetT", hips},
                {"bodyT", hips},
                {"aimMarkers", zones},
                {"effectElectricPrs", {spine + "/Electric:ParticleSystem"}},
                {"frequencyElectricShock", 0.3},
                {"unBladeGo", "#root/Ragdoll/Body"},
                {"effectFlamePrs", {spine + "/Flame:ParticleSystem"}},
                {"frequencyFlameShock", 0.3},
                {"isGravity", true},
                {"gravityEffects", {hips + "/Lift:ParticleSystem"}},
                {"bubbleEffect", hips + "/Bubble:ParticleSystem"},
                // The lift glow is the look a lift starts with; a bubble strike swaps it.
                {"currentGravityEffect", {hips + "/Lift:ParticleSystem"}},
                {"soundAs", "#root:AudioSource"},
                {"damageAc", {"sounds/cry_pain_1.wav", "sounds/cry_pain_2.wav", "sounds/cry_pain_3.wav"}},
                {"deadAc", "sounds/cry_dead.wav"},
                {"timerAc", "sounds/timer_beep.wav"},
                {"effectSoundAs", "#root:AudioSource[1]"},
                {"electricAc", "sounds/electric_loop.wav"},
                {"flameAc", "sounds/fire_loop.wav"},
                {"impactAs", "#root:AudioSource[2]"},
                {"impactAc", "sounds/body_impact.wav"},
                {"impactDeadAc", "sounds/body_impact_dead.wav"},
                {"onRagdoll", Hook("#root:Enemy", "RagdollUpdate")},
                {"onDead", Hook("#root:Enemy", "Dead")},
                {"onElectricShock", Hook("#root:Enemy", "ElectricShock")},
                {"onFlameShock", Hook("#root:Enemy", "FlameShock")}};
    // The path takes for granted that the model hangs its Shield node on the left forearm, because
    // RigJson leaves a mesh on the bone where the model has it.
    if (kind.isShield) {
        const std::string shield = RagdollPath("LeftForeArm") + "/Shield";
        mob["shieldAim"] = shield + ":AimMarker";
        mob["shieldGo"] = shield;
        mob["_isShield"] = true;
        mob["onSelectShield"] = Hook("#root:Enemy", "SetAnimLayerWeight");
        mob["onSetTypePoseShield"] = Hook("#root:Enemy", "TypePositionShield");
        mob["onMove"] = Hook("#root:Enemy", "isCurrentMove");
    }
    return mob;
}

Json EnemyAssembler::EnemyJson(const EnemyKind& kind) const {
    // Gathers the renderers a cut body is drawn with. A segment below a cut is listed twice, once
    // on the limb and once in the piece: ".../LeftForeArm/Seg_..." and
    // ".../LeftForeArm/Cut/Seg_...". The paths must repeat what RigJson and AddCutPiece create.
    Json renderers = Json::array();
    renderers.push_back(RagdollPath("Head") + "/HeadMesh:MeshRenderer");
    for (const ModelNode& n : model_.nodes) {
        if (n.name.rfind("Seg_", 0) != 0) continue;
        const std::string bone = model_.nodes[static_cast<size_t>(n.parent)].name;
        renderers.push_back(RagdollPath(bone) + "/" + n.name + ":MeshRenderer");
    }
    for (const std::string& c : kCuttable) {
        for (const std::string& seg : Segments(c)) renderers.push_back(RagdollPath(c) + "/Cut/" + seg + ":MeshRenderer");
        renderers.push_back(RagdollPath(c) + "/Cut/Cap:MeshRenderer");
    }
    // Only this kind keeps the straps, so for the others the reference would lead nowhere.
    if (kind.isArmor) renderers.push_back(RagdollPath("Spine") + "/ArmorStraps:MeshRenderer");
    Json bones = Json::array();
    for (const std::string& b : kBones) bones.push_back(RagdollPath(b) + ":Bone");
    return {{"type", "Enemy"},
            {"enemyGo", "#root"},
            {"enemyT", "#root"},
            {"enemyRb", "#root:Rigidbody"},
            {"enemyCol", "#root:CapsuleCollider"},
            {"enemyAnim", "#root:Animator"},
            {"mobParameter", "#root:MobParameter"},
            {"face", "#root:Face"},
            {"speedMove", kind.speedMove},
            {"speedRotate", 3},
            {"effectUnconsciousPr", RagdollPath("Head") + "/Stars:ParticleSystem"},
            {"enemyParameter", {{"isMove", true}, {"isRocketGun", kind.isGun}, {"isBalloon", kind.isBalloon}}},
            {"speedAnimLayerWeight", 6},
            {"meshRenderers", renderers},
            {"skinneds", {"#root/Ragdoll/Body:SkinnedMeshRenderer"}},
            {"electricShockGradient", Gradient("#7FE0FF", "#000000")},
            {"timeBlendAnim", 0.5},
            {"delayOutRagdoll", 1.2},
            {"layerMask", Layers::GetMask({"Default", "Terrain", "DynamicObject"})},
            {"bones", bones},
            {"rocketGun", kind.isGun ? Json(RagdollPath("RightForeArm") + "/Gun:RocketGun") : Json(nullptr)},
            {"balloon", kind.isBalloon ? Json("#root:Balloon") : Json(nullptr)}};
}

Json EnemyAssembler::RootComponents(const EnemyKind& kind) const {
    // RagdollBuilder does not build on awake; Build starts it by hand once the whole tree exists.
    // The mass grows with the volume, so a kind at scale 1.5 weighs 1.5 * 1.5 * 1.5 = 3.375 times
    // kTotalMass.
    Json builder = {{"type", "RagdollBuilder"},
                    {"pelvis", RagdollPath("Hips")},
                    {"leftHips", RagdollPath("LeftUpLeg")},
                    {"leftKnee", RagdollPath("LeftLeg")},
                    {"leftFoot", RagdollPath("LeftFoot")},
                    {"rightHips", RagdollPath("RightUpLeg")},
                    {"rightKnee", RagdollPath("RightLeg")},
                    {"rightFoot", RagdollPath("RightFoot")},
                    {"leftArm", RagdollPath("LeftArm")},
                    {"leftElbow", RagdollPath("LeftForeArm")},
                    {"rightArm", RagdollPath("RightArm")},
                    {"rightElbow", RagdollPath("RightForeArm")},
                    {"middleSpine", RagdollPath("Spine")},
                    {"head", RagdollPath("Head")},
                    {"totalMass", kTotalMass * kind.scale * kind.scale * kind.scale},
                    {"isBuildOnAwake", false}};
    Json creator = {{"type", "EnemyCreator"}, {"mobParameter", "#root:MobParameter"}};
    // Both lists are filled in one loop, so the same index means the same bone in the ragdoll and
    // in the animated skeleton.
    for (const std::string& b : kBones) {
        creator["bones"].push_back(RagdollPath(b) + ":Bone");
        creator["mecanimTs"].push_back(MecanimPath(b));
    }
    for (const std::string& z : kZones) creator["aimMarkers"].push_back(RagdollPath(z) + ":AimMarker");
    // Held in the air, the root is moved by its balloon, not by physics: no
    // gravity, and its walking capsule is only a trigger, which neither
    // lands on anything nor takes a blast's push.
    Json rootRb = {{"type", "Rigidbody"}, {"mass", 40}, {"constraints", 112}};
    // With a height of 1.8 and its centre at 0.9, the capsule stands on the root's origin, from y
    // = 0 to 1.8.
    Json capsule = {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.8}, {"direction", 1}, {"center", {0, 0.9, 0}}};
    if (kind.isBalloon) {
        rootRb["isKinematic"] = true;
        rootRb["isUsingGravity"] = false;
        capsule["isTrigger"] = true;
    }
    // The order of the three AudioSources matters, as they are referred to by position: the first
    // speaks the cries, [1] is the looping one for electricity and fire, and [2] plays impacts,
    // clangs and breaking.
    Json components = Json::array({EnemyJson(kind),
                        MobJson(kind),
                        rootRb,
                        capsule,
                        {{"type", "Animator"}, {"controller", "enemies/enemy.controller.json"}},
                        {{"type", "Face"},
                         {"faces", {"enemies/face_angry.png", "enemies/face_fear.png", "enemies/face_dead.png"}},
                         {"faceMr", RagdollPath("Head") + "/HeadMesh:MeshRenderer"}},
                        {{"type", "AudioSource"}},
                        {{"type", "AudioSource"}, {"isLoop", true}},
                        {{"type", "AudioSource"}},
                        builder,
                        creator});
    if (kind.isBalloon) components.push_back(BalloonJson());
    return components;
}

// The balloon drifts the whole enemy (its root) about where it was placed;
// the hips' ragdoll bone stays locked to it, so a struck rider dangles
// from the balloon instead of falling, until the balloon bursts.
Json EnemyAssembler::BalloonJson() const {
    // The hook passes false to SetBalloon, so the Enemy learns that the balloon is gone when the
    // balloon dies.
    return {{"type", "Balloon"},
            {"balloonGo", "#root/Balloon"},
            {"balloonT", "#root/Balloon"},
            {"mobParameter", "#root:MobParameter"},
            {"moveT", "#root"},
            {"moveRb", "#root:Rigidbody"},
            {"moveBone", RagdollPath("Hips") + ":Bone"},
            {"noiseKof", {0.9, 0.35, 0.6}},
            {"speedNoise", 0.45},
            {"onDead", Json::array({{{"target", "#root:Enemy"}, {"op", "SetBalloon"}, {"arg", false}}})}};
}

// The balloon itself: a bright sphere on a string above the rider's hands.
// Its mob lives on a sibling that is never hidden, so the pop is heard and
// seen after the balloon is gone.
Json EnemyAssembler::BalloonObjects() const {
    const double top = kBalloonHeight;
    // Builds one drawn part. The scale is written only when given, so Knot and String leave it
    // out.
    auto mesh = [](const char* name, const std::string& shape, const char* material, Json pos, Json scale = nullptr) {
        Json m = {{"name", name}, {"position", pos},
                  {"components", {{{"type", "MeshRenderer"}, {"mesh", shape}, {"materials", {material}}}}}};
        if (!scale.is_null()) m["scale"] = scale;
        return m;
    };
    // The AimMarker sits on the balloon but names the MobParameter of BalloonMob: hits land on the
    // sphere, while life, sound and pop effect belong to the sibling that stays.
    Json balloon = {{"name", "Balloon"}, {"tag", "DynamicObject"}, {"layer", "DynamicObject"}, {"position", {0, top, 0}},
                    {"components",
                     {{{"type", "Rigidbody"}, {"mass", 0.2}, {"isKinematic", true}, {"isUsingGravity", false}},
                      {{"type", "SphereCollider"}, {"radius", 0.42}, {"center", {0, 0.05, 0}}},
                      {{"type", "AimMarker"}, {"objectT", "#self"}, {"objectRb", "#self:Rigidbody"},
                       {"mobParameter", "#root/BalloonMob:MobParameter"}, {"damageKof", 1}}}},
                    {"children",
                     {mesh("Skin", "proc:sphere?radius=0.42&segments=28&rings=16", "props/balloon.material.json",
                           {0, 0.05, 0}, {0.92, 1.08, 0.92}),
                      mesh("Shine", "proc:sphere?radius=0.09&segments=12&rings=8", "props/balloon_shine.material.json",
                           {0.17, 0.28, 0.27}, {0.8, 1.2, 0.5}),
                      mesh("Knot", "proc:cone?radius=0.07&height=0.1&segments=12", "props/balloon.material.json",
                           {0, -0.44, 0}),
                      mesh("String", "proc:cylinder?radius=0.008&height=1.05&segments=6", "props/balloon_string.material.json",
                           {0, -0.98, 0})}}};
    // A single burst of 22 pieces, below the limit of 30. It does not play on awake; BalloonMob
    // holds it as the effect of its death.
    Json pop = {{"name", "Pop"},
                {"components",
                 {{{"type", "ParticleSystem"},
                   {"main", {{"duration", 0.4}, {"isLooping", false}, {"startLifetime", 0.6}, {"startSpeed", 3.2},
                             {"startSize", 0.12}, {"gravityModifier", 0.8}, {"simulationSpace", 1},
                             {"maxParticles", 30}, {"isPlayOnAwake", false}}},
                   {"emission", {{"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", 22}}}}}},
                   {"shape", {{"shapeType", 0}, {"radius", 0.35}}},
                   {"colorOverLifetime",
                    {{"isEnabled", true},
                     {"color", {{"colorKeys", {{{"color", "#FF3A4A"}, {"time", 0}}, {{"color", "#C0182A"}, {"time", 1}}}},
                                {"alphaKeys", {{{"alpha", 1}, {"time", 0}}, {{"alpha", 0}, {"time", 1}}}}}}}}},
                  {{"type", "ParticleSystemRenderer"}, {"materials", {"props/fx/fx_chip.material.json"}}, {"renderMode", 0}}}}};
    // It starts at the same height as the balloon, and both are children of the root, so they
    // drift together and the pop appears where the balloon was. With a life of 1 it takes little
    // to burst it.
    Json mob = {{"name", "BalloonMob"}, {"position", {0, top, 0}},
                {"components",
                 {{{"type", "MobParameter"}, {"typeMob", 2}, {"typeDO", 0}, {"_live", 1}, {"velocityDamage", 2},
                   {"damageForce", 0}, {"damage", 0}, {"effectDeadPr", "#self/Pop:ParticleSystem"},
                   {"camTargetT", "#root/Balloon"}, {"bodyT", "#root/Balloon"}, {"aimMarkers", {"#root/Balloon:AimMarker"}},
                   {"soundAs", "#self:AudioSource"}, {"deadAc", "sounds/balloon_pop.wav"},
                   {"onDead", Hook("#root:Balloon", "Dead")}},
                  {{"type", "AudioSource"}}}},
                {"children", {pop}}};
    return Json::array({balloon, mob});
}

// The gunner's blaster, in the right hand with its barrel along the forearm
// (+x, away from the elbow), so an arm raised at the player points it there. It is a mob of its
// own on the carried layer: the whip can grip it, and a drag that tears it
// from the hand leaves it loose and silent. Its muzzle flashes at each shot.
Json EnemyAssembler::GunObject() const {
    auto mesh = [](const char* name, const std::string& shape, const char* material, Json pos, Json rotation = nullptr) {
        Json m = {{"name", name}, {"position", pos},
                  {"components", {{{"type", "MeshRenderer"}, {"mesh", shape}, {"materials", {material}}}}}};
        if (!rotation.is_null()) m["rotation"] = rotation;
        return m;
    };
    // A quaternion holds half the angle: 0.7071 is the sine and cosine of 45 degrees, for a turn
    // of 90 about z, and the grip below uses the sine and cosine of 7 degrees for its 14.
    const Json alongX = {0, 0, 0.70710678, 0.70710678};  // a cylinder's axis turned from y to x
    const Json gripTilt = {0, 0, 0.12186934, 0.99254615};  // 14 degrees back
    Json flash = {{"name", "Flash"},
                  {"components",
                   {{{"type", "ParticleSystem"},
                     {"main", {{"duration", 0.12}, {"isLooping", false}, {"startLifetime", 0.09}, {"startSpeed", 1.6},
                               {"startSize", 0.2}, {"simulationSpace", 0}, {"maxParticles", 12}, {"isPlayOnAwake", false}}},
                     {"emission", {{"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", 8}}}}}},
                     {"shape", {{"shapeType", 0}, {"radius", 0.02}}},
                     {"colorOverLifetime",
                      {{"isEnabled", true},
                       {"color", {{"colorKeys", {{{"color", "#FFF6C0"}, {"time", 0}}, {{"color", "#FF6A1A"}, {"time", 1}}}},
                                  {"alphaKeys", {{{"alpha", 1}, {"time", 0}}, {{"alpha", 0}, {"time", 1}}}}}}}}},
                    {{"type", "ParticleSystemRenderer"}, {"materials", {"enemies/fx/muzzle.material.json"}}, {"renderMode", 0}}}}};
    // The muzzle lies on the barrel's line, y = 0.05, and just beyond the Tip, whose centre is at
    // 0.285. RocketGun takes this node as its rocketGunT, so moving the barrel means moving the
    // muzzle too.
    Json muzzle = {{"name", "Muzzle"}, {"position", {0.31, 0.05, 0}}, {"children", {flash}}};
    const char* metal = "enemies/gun_metal.material.json";
    const char* trim = "enemies/gun_trim.material.json";
    const char* glow = "enemies/gun_glow.material.json";
    // The gun starts kinematic, so it is carried by the hand and does not fall. References
    // beginning with "#self" are meant from this node, which lets the gun keep its parts together
    // when it comes loose.
    Json gun = {{"name", "Gun"},
                {"tag", "DynamicObject"},
                {"layer", "Carried"},
                {"position", {0.27, -0.01, 0}},
                {"children",
                 {mesh("Slide", "proc:box?x=0.26&y=0.07&z=0.055", metal, {0.07, 0.05, 0}),
                  mesh("Cell", "proc:box?x=0.1&y=0.03&z=0.062", glow, {0.06, 0.05, 0}),
                  mesh("Barrel", "proc:cylinder?radius=0.02&height=0.1&segments=14", metal, {0.23, 0.05, 0}, alongX),
                  mesh("Tip", "proc:cylinder?radius=0.028&height=0.03&segments=14", trim, {0.285, 0.05, 0}, alongX),
                  mesh("Grip", "proc:box?x=0.055&y=0.13&z=0.045", trim, {-0.03, -0.03, 0}, gripTilt),
                  mesh("Guard", "proc:box?x=0.06&y=0.012&z=0.03", metal, {0.01, -0.005, 0}),
                  muzzle,
                  {{"template", "enemies/fx/kick.json"}}}},
                {"components",
                 {{{"type", "Rigidbody"}, {"mass", 1}, {"isKinematic", true}},
                  {{"type", "BoxCollider"}, {"size", {0.34, 0.18, 0.1}}, {"center", {0.1, 0.03, 0}}},
                  {{"type", "MobParameter"}, {"typeMob", 2}, {"typeDO", 3}, {"_live", 100}, {"velocityDamage", 4},
                   {"damageForce", 20}, {"damage", 2}, {"bodyT", "#self"}, {"aimMarkers", {"#self:AimMarker"}},
                   {"objectMobParameter", "#root:MobParameter"}, {"impactAs", "#self:AudioSource"},
                   {"impactAc", "sounds/hit.wav"}},
                  {{"type", "AimMarker"}, {"objectT", "#self"}, {"objectRb", "#self:Rigidbody"},
                   {"mobParameter", "#self:MobParameter"}, {"damageKof", 1}, {"effectKickPs", "#self/Kick:ParticleSystem"},
                   {"isDOObject", true}, {"doDOObject", "#self:DOManager"}, {"takeOffDOObjectActiveAngle", 35},
                   // Its gun torn from its hand, the gunner no longer uses one: it
                   // lowers the hand and, a walking kind, comes on like any other.
                   {"onDOObjectAction2", {{{"target", "#root:Enemy"}, {"op", "isRocketGunActive"}, {"arg", false}}}}},
                  {{"type", "DOManager"}, {"objectLiveT", "#self"}, {"objectLiveGo", "#self"},
                   {"objectMobParameter", "#self:MobParameter"}},
                  {{"type", "RocketGun"}, {"rocketGunGo", "#self"}, {"rocketGunT", "#self/Muzzle"},
                   {"mobParameter", "#self:MobParameter"}, {"shootEffect", "#self/Muzzle/Flash:ParticleSystem"},
                   {"bulet", "enemies/bullet.json"}, {"rocketGunAs", "#self:AudioSource"},
                   {"shootAc", "sounds/gun_shot.wav"}, {"timeReolad", kGunReload}},
                  {{"type", "AudioSource"}}}}};
    return gun;
}

Json EnemyAssembler::Tree(const EnemyKind& kind) const {
    // Both copies of the skeleton start from the model's Rig node, one for the animation and one
    // for the ragdoll.
    const int rig = model_.FindNode("Rig");
    Json ragdollRig = RigJson(rig, true, kind);
    Json body = {{"name", "Body"},
                 {"components", {{{"type", "SkinnedMeshRenderer"}, {"mesh", MeshPath("Body")}, {"materials", {"#body"}}}}}};
    // The bones are listed in the order of the skin's joints, because skin weights refer to joints
    // by their place in that list. They are the ragdoll's bones, so the visible body follows the
    // ragdoll and not the animated copy.
    for (int j : model_.skins.at(0).joints) body["components"][0]["bones"].push_back(RagdollPath(model_.nodes[static_cast<size_t>(j)].name));
    Json children = {RigJson(rig, false, kind),
                     {{"name", "Ragdoll"}, {"tag", "Enemy"}, {"layer", "AimMarker"}, {"children", {ragdollRig, body}}}};
    if (kind.isBalloon) {
        // The two nodes become children of the root, where the paths "#root/Balloon" and
        // "#root/BalloonMob" expect them.
        for (Json& o : BalloonObjects()) children.push_back(o);
    }
    Json root = {{"name", "Enemy_" + kind.name},
                 {"tag", "Enemy"},
                 {"layer", "Enemy"},
                 {"scale", {kind.scale, kind.scale, kind.scale}},
                 {"components", RootComponents(kind)},
                 {"children", children}};
    return root;
}

namespace {

// Walks the whole tree and replaces each string value that is exactly "#body". Keys are left
// alone, and longer strings that merely contain the text do not match.
void ReplaceBody(Json& j, const std::string& material) {
    if (j.is_string() && j.get<std::string>() == "#body") {
        j = material;
        return;
    }
    if (j.is_array() || j.is_object()) {
        for (auto& child : j) ReplaceBody(child, material);
    }
}

Transform& Find(GameObject& root, const std::string& refPath) {
    // refPath is "#root" or "#root/A/B"
    if (refPath == "#root") return root.transform();
    // Drops the six characters of "#root/", so "#root/Ragdoll/Body" is searched as "Ragdoll/Body".
    // A node that is not there throws, which stops the assembly before a broken enemy can be
    // saved.
    Transform* t = root.transform().Find(refPath.substr(6));
    if (!t) throw std::runtime_error("the assembled enemy has no " + refPath);
    return *t;
}

// Takes a node's path without the ":Type" ending that references in the JSON have, as the type is
// given by the template argument. A missing component throws like a missing node.
template <class T>
T& Get(GameObject& root, const std::string& refPath) {
    T* c = Find(root, refPath).gameObject().GetComponent<T>();
    if (!c) throw std::runtime_error("the assembled enemy has no component at " + refPath);
    return *c;
}

ParticleSystem* ChildEffect(Transform& t, const char* name) {
    // Unlike Find and Get, a missing effect is no error here: the zone then simply has none.
    Transform* c = t.Find(name);
    return c ? c->gameObject().GetComponent<ParticleSystem>() : nullptr;
}

// A ring around the limb at the middle of its collider.
void PlaceRing(Transform& ring, const CapsuleCollider& capsule) {
    ring.SetLocalPosition(capsule.center());
    const float r = capsule.radius() * 1.35f;
    // The ring's mesh has a radius of 1, so the scale is its radius: a limb of 0.1 gets a ring of
    // 0.135. Its height keeps scale 1, so the band is equally thick on all limbs.
    ring.SetLocalScale({r, 1, r});
    // The ring's axis is y, so it is turned to the capsule's: about z for a capsule along x (0),
    // about x for one along z (2), and not at all for one along y.
    const Vec3 turn = capsule.direction() == 0 ? Vec3(0, 0, 90) : capsule.direction() == 2 ? Vec3(90, 0, 0) : Vec3(0);
    ring.SetLocalEulerAngles(turn);
}

void CopyCapsule(CapsuleCollider& to, const CapsuleCollider& from) {
    to.SetDirection(from.direction());
    to.SetRadius(from.radius());
    to.SetHeight(from.height());
    to.SetCenter(from.center());
}

}  // namespace

// Replaces the capsule and the mass that RagdollBuilder gave the head. It has to run after that
// build and before FillZones, which fits the ring and the cut piece to this capsule.
void EnemyAssembler::FitHead(GameObject& root) const {
    const float s = root.transform().localScale().x;
    Rigidbody& head = Get<Rigidbody>(root, RagdollPath("Head"));
    auto& capsule = Get<CapsuleCollider>(root, RagdollPath("Head"));
    // The head is big and round: a heavy ball, as heavy as the chest, so a
    // blow to it counts fully.
    capsule.SetDirection(1);
    capsule.SetRadius(0.19f);
    // Around the centre at 0.16 the capsule reaches from -0.05 to 0.37, a little below the neck
    // joint and over the crown.
    capsule.SetHeight(0.42f);
    capsule.SetCenter({0, 0.16f, 0});
    head.SetMass(Get<Rigidbody>(root, RagdollPath("Spine")).mass());
    (void)s;
}

// Sets the fields of each zone's AimMarker directly on the live objects. It relies on what
// AddZoneParts created and on the capsules from RagdollBuilder, so pointers to those are used
// without a check.
void EnemyAssembler::FillZones(GameObject& root, const EnemyKind& kind) const {
    MobParameter& mob = Get<MobParameter>(root, "#root");
    for (const std::string& name : kZones) {
        Transform& bone = Find(root, RagdollPath(name));
        AimMarker& z = *bone.gameObject().GetComponent<AimMarker>();
        z.effectKickPs = ChildEffect(bone, "Kick");
        z.effectBloodPs = ChildEffect(bone, "Blood");
        z.whipCircleGo = &bone.Find("WhipCircle")->gameObject();
        PlaceRing(*bone.Find("WhipCircle"), *bone.gameObject().GetComponent<CapsuleCollider>());
        z.isSlowMoDead = name == "Head";
        // A cuttable zone lists the segments of everything below it, as they leave together, while
        // the others list only their own. With the deep search for the spine, for instance, the
        // limbs below it would be listed there as well.
        if (IsIn(kCuttable, name)) {
            FillCut(root, bone, z, mob);
        } else {
            // Shown when the uncut body gives way to its segments at the first cut.
            for (const std::string& seg : OwnSegments(name)) z.hideBonesGo.push_back(&Find(root, FindSegmentPath(seg)).gameObject());
        }
    }
    if (kind.isBalloon) {
        // A rider hangs from the balloon by the hips, so this bone is locked and its body is
        // kinematic from the start.
        Get<Bone>(root, RagdollPath("Hips")).isLock = true;
        Get<Rigidbody>(root, RagdollPath("Hips")).SetKinematic(true);
    }
    if (kind.isArmor) {
        Transform& chest = Find(root, RagdollPath("Spine"));
        // The chest zone is told of its armour: its own capsule, the DOManager that breaks the
        // plate, and the straps. The looked-up nodes exist because RigJson kept them for this
        // kind.
        AimMarker& z = *chest.gameObject().GetComponent<AimMarker>();
        z.isArmor = true;
        z.armorCollider = chest.gameObject().GetComponent<CapsuleCollider>();
        z.doArmor = chest.Find("Armor")->gameObject().GetComponent<DOManager>();
        z.armorGo = &chest.Find("ArmorStraps")->gameObject();
        z.takeOffArmorActiveAngle = 35;
    }
}

// Connects a limb with its hidden severed piece. The piece gets the limb's own capsule and mass,
// so it needs the finished ragdoll and, for the head, FitHead's changes.
void EnemyAssembler::FillCut(GameObject& root, Transform& bone, AimMarker& zone, MobParameter& mob) const {
    zone.isBlade = true;
    for (const std::string& seg : Segments(bone.gameObject().name)) {
        zone.hideBonesGo.push_back(&Find(root, FindSegmentPath(seg)).gameObject());
    }
    Transform& cut = *bone.Find("Cut");
    CopyCapsule(*cut.gameObject().GetComponent<CapsuleCollider>(), *bone.gameObject().GetComponent<CapsuleCollider>());
    Rigidbody& rb = *cut.gameObject().GetComponent<Rigidbody>();
    rb.SetMass(bone.gameObject().GetComponent<Rigidbody>()->mass());
    Bone& b = *cut.gameObject().GetComponent<Bone>();
    // The piece's Bone points to the piece's own transform and body and not to the limb's, since
    // the piece moves by itself once it is cut.
    b.boneRagdollT = &cut;
    b.boneRagdollRb = &rb;
    AimMarker& piece = *cut.gameObject().GetComponent<AimMarker>();
    piece.objectT = &cut;
    piece.objectRb = &rb;
    piece.bone = &b;
    // The severed piece still belongs to the same enemy: it shares the root's MobParameter and has
    // no life of its own.
    piece.mobParameter = &mob;
    piece.effectBloodPs = ChildEffect(cut, "Blood");
    zone.unhideAimMarkers.push_back(&piece);
    FillFlesh(bone, cut, zone);
}

// The flesh balls cover the rounded ends the cut leaves: the piece's own
// limb, and the limb above on the body (the neck for a head).
void EnemyAssembler::FillFlesh(Transform& bone, Transform& cut, AimMarker& zone) const {
    // A limb of radius 0.05 gets a ball of 0.05 * 1.12 = 0.056 on its piece, and the stump is
    // sized by the limb above. Both balls of a neck use kNeckRadius instead, 0.07 * 1.12 = 0.0784.
    const bool isHead = bone.gameObject().name == "Head";
    const float limb = bone.gameObject().GetComponent<CapsuleCollider>()->radius();
    cut.Find("Cap")->SetLocalScale(Vec3((isHead ? kNeckRadius : limb) * kFleshOverLimb));
    Transform* parent = bone.parent();
    Transform* stump = parent ? parent->Find("Stump_" + bone.gameObject().name) : nullptr;
    // Also covers a bone without a parent, so the parent can be used freely below.
    if (!stump) throw std::runtime_error("the assembled enemy has no stump for " + bone.gameObject().name);
    const float above = isHead ? kNeckRadius : parent->gameObject().GetComponent<CapsuleCollider>()->radius();
    stump->SetLocalScale(Vec3(above * kFleshOverLimb));
    CutStump& cutStump = *bone.gameObject().GetComponent<CutStump>();
    // CutStump sits on the limb and connects its zone with the stump, which hangs on the bone
    // above.
    cutStump.aimMarker = &zone;
    cutStump.stumpGo = &stump->gameObject();
}

// Only the segments directly on this bone, in the model's order. Segments, by contrast, goes all
// the way down and also accepts HeadMesh.
std::vector<std::string> EnemyAssembler::OwnSegments(const std::string& bone) const {
    std::vector<std::string> out;
    for (int c : model_.nodes[static_cast<size_t>(model_.FindNode(bone))].children) {
        const std::string& name = model_.nodes[static_cast<size_t>(c)].name;
        if (name.rfind("Seg_", 0) == 0) out.push_back(name);
    }
    return out;
}

// A segment hangs on its bone in the ragdoll copy, so its path is the parent bone's path with its
// own name added. The segment must exist in the model and have a parent.
std::string EnemyAssembler::FindSegmentPath(const std::string& seg) const {
    const int node = model_.FindNode(seg);
    return RagdollPath(model_.nodes[static_cast<size_t>(model_.nodes[static_cast<size_t>(node)].parent)].name) + "/" + seg;
}

// Runs both stages and returns the finished enemy as JSON. The instance it was computed from is
// not destroyed here and remains in the scene after the call.
nlohmann::ordered_json EnemyAssembler::Build(const EnemyKind& kind, GameObject* setUp) {
    Json tree = Tree(kind);
    // Done before the Template is made, so no "#body" is left to be loaded as a material.
    ReplaceBody(tree, BodyMaterial(kind));
    const Template tpl(tree, "enemies/" + kind.name + ".json");
    GameObject& root = Instantiate(tpl);
    // Everything below reads colliders or masses that come into being here.
    root.GetComponent<RagdollBuilder>()->Build();
    FitHead(root);
    FillZones(root, kind);
    EnemyCreator& creator = *root.GetComponent<EnemyCreator>();
    // The chest's mass is taken after the build, which is what shares out the total among the
    // bodies.
    creator.enemyMass = Get<Rigidbody>(root, RagdollPath("Spine")).mass();
    creator.SetBone();
    creator.SetAimMarker();
    creator.SetParticle();
    // The model enemy is optional. When given, its AimMarkers are handed to the creator before
    // SetWhipCircle, which runs only in this case.
    if (setUp) {
        for (auto& z : setUp->GetComponent<MobParameter>()->aimMarkers) creator.aimMarkers2.push_back(z);
        creator.SetWhipCircle();
    }
    // The assembly tools go; what they computed stays.
    scene_.Destroy(creator);
    scene_.Destroy(*root.GetComponent<RagdollBuilder>());
    // The dump is taken from the live objects and not from the tree built at the start, so
    // capsules, masses and links set in between are part of the result.
    return DumpTree(root);
}

}  // namespace lf::tools
