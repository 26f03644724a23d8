#pragma once
#include <nlohmann/json.hpp>

#include "engine/model/Model.h"
#include "tools/enemycreator/EnemyKind.h"

namespace lf {
class AimMarker;
class GameObject;
class MobParameter;
class Scene;
class Transform;
}

namespace lf::tools {

// Turns a humanoid model and a kind into an enemy template. The tree has the
// animated skeleton ("Rig", driven by the animator) and its ragdoll twin
// ("Ragdoll/Rig": a body, collider and joint per part, a hit zone and a
// Bone pairing it with its animated bone), the skinned body and the rigid
// segments a cut body is drawn from, the face, the effects and the voices.
// The ragdoll is built from the skeleton, the EnemyCreator commands fill in
// the pairs, zones, damage factors, rings and effects, and the finished
// tree is written out as ordinary template JSON.
class EnemyAssembler {
public:
    EnemyAssembler(Scene& scene, const Model& model, std::string modelPath);

    // `setUp`: an enemy already set up, whose grip rings the new one copies (or null).
    nlohmann::ordered_json Build(const EnemyKind& kind, GameObject* setUp);

    // The heaviest part's mass: zones of that mass take a hit's whole damage.
    static constexpr float kTotalMass = 20;
    // Where the balloon floats above the rider's feet: over the raised hands.
    static constexpr float kBalloonHeight = 3.3f;
    // Seconds between a gunner's shots.
    static constexpr float kGunReload = 3.5f;

private:
    nlohmann::ordered_json Tree(const EnemyKind& kind) const;
    nlohmann::ordered_json RigJson(int node, bool isRagdoll, const EnemyKind& kind) const;
    nlohmann::ordered_json RootComponents(const EnemyKind& kind) const;
    nlohmann::ordered_json MobJson(const EnemyKind& kind) const;
    nlohmann::ordered_json EnemyJson(const EnemyKind& kind) const;
    nlohmann::ordered_json BalloonJson() const;
    struct Plate {
        std::string name;
        Vec3 at;
        Vec3 size;
    };
    nlohmann::ordered_json CarrierBreak(const std::string& name, int pieces) const;
    nlohmann::ordered_json BrokenPlates(const std::string& name, const std::vector<Plate>& plates) const;
    nlohmann::ordered_json BalloonObjects() const;
    nlohmann::ordered_json GunObject() const;
    void AddZoneParts(nlohmann::ordered_json& bone, const std::string& name, bool isRagdoll) const;
    void AddCutPiece(nlohmann::ordered_json& bone, const std::string& name) const;
    std::string BodyMaterial(const EnemyKind& kind) const;
    std::string RagdollPath(const std::string& bone) const;
    std::string MecanimPath(const std::string& bone) const;
    std::string MeshPath(const std::string& mesh) const { return modelPath_ + "#" + mesh; }
    std::vector<std::string> Segments(const std::string& bone) const;  // the bone's and those below it
    std::vector<std::string> OwnSegments(const std::string& bone) const;  // the bone's own segments
    std::string FindSegmentPath(const std::string& seg) const;
    void AddEffects(nlohmann::ordered_json& bone, const std::string& name, bool isRagdoll) const;
    void FitHead(GameObject& root) const;
    void FillZones(GameObject& root, const EnemyKind& kind) const;
    void FillCut(GameObject& root, Transform& bone, AimMarker& zone, MobParameter& mob) const;
    void FillFlesh(Transform& bone, Transform& cut, AimMarker& zone) const;
    void AddStumps(nlohmann::ordered_json& bone, const ModelNode& n) const;

    Scene& scene_;
    const Model& model_;
    std::string modelPath_;
};

}  // namespace lf::tools
