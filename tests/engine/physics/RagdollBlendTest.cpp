/*
 * Tests the blend that carries a fallen ragdoll back to an animated pose. The fixture builds two
 * equal skeletons, gives bodies to one, pairs the bones by path and knocks the ragdoll over, so a
 * test starts with a real gap between the two. The blend weight is the share of physics: 1 leaves
 * a bone where physics put it and 0 puts it on the animation. The tests cover the timed blend, a
 * single blend at a fixed weight, locked bones and the weight formula.
 */
#include <string>
#include <vector>

#include "HumanoidSkeleton.h"
#include "PhysicsFixture.h"
#include "engine/physics/RagdollBlendBack.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/RagdollPoseBlend.h"

namespace lf::test {
namespace {

// A ragdoll that has fallen, and beside it its animated twin standing in
// the rest pose: the blend must bring the fallen bones onto the twin's.
class RagdollBlendTest : public PhysicsTest {
protected:
    // The order counts: the bodies must exist before they are paired, and the pairs are made
    // before the push. The twin is never built, so it has no bodies and keeps its rest pose
    // through the steps.
    RagdollBlendTest() {
        Ground();
        ragdollRoot = &Skeleton("Ragdoll", true);
        animatedRoot = &Skeleton("Animated", false);
        for (Rigidbody* rb : ragdollRoot->gameObject().GetComponentsInChildren<Rigidbody>()) {
            // Both skeletons come from the same helper, so a path below one root leads to the
            // matching bone below the other.
            Transform& r = rb->transform();
            pairs.push_back({&r, animatedRoot->Find(PathBelow(*ragdollRoot, r)), rb, false});
        }
        ragdollRoot->Find("Pelvis")->gameObject().GetComponent<Rigidbody>()->AddForce({0, 0, 300},
                                                                                    TypeForceMode::Impulse);
        Steps(90);  // knocked over and lying
    }

    // Joins the names from just below root down to t, leaving out the root's own, which differs
    // between the skeletons. The left knee gives "Pelvis/LeftHips/LeftKnee".
    static std::string PathBelow(const Transform& root, const Transform& t) {
        std::string path = t.gameObject().name;
        for (const Transform* p = t.parent(); p && p != &root; p = p->parent()) path = p->gameObject().name + "/" + path;
        return path;
    }

    Transform& Skeleton(const char* name, bool isRagdoll) {
        RagdollBuilder& b = AddHumanoidSkeleton(scene, name, {0, 1, 0});
        if (isRagdoll) b.Build();
        return b.transform();
    }

    // Compares positions relative to each bone's parent, so the measure does not depend on where
    // the two roots stand. Rotations are not looked at.
    float WorstGap() const {
        float worst = 0;
        for (const RagdollBonePair& p : pairs) {
            worst = std::max(worst, glm::distance(p.ragdollT->localPosition(), p.animatedT->localPosition()));
        }
        return worst;
    }

    Transform* ragdollRoot = nullptr;
    Transform* animatedRoot = nullptr;
    std::vector<RagdollBonePair> pairs;
};

TEST_F(RagdollBlendTest, EasesTheFallenBonesOntoTheAnimationOverItsTime) {
    const float fallen = WorstGap();
    ASSERT_GT(fallen, 0.2f) << "the ragdoll did not fall";
    RagdollBlendBack blend;
    blend.Start(pairs, 0.5f);
    // The bodies have to be kinematic during the blend, or the steps between its writes would let
    // gravity and the joints pull the bones away again.
    for (const RagdollBonePair& p : pairs) EXPECT_TRUE(p.ragdollRb->isKinematic()) << p.ragdollT->gameObject().name;
    std::vector<float> weights;
    // 25 steps of 0.02 s make up the whole 0.5 s. Entry 12 follows the 13th step, at 0.26 s, so
    // its weight is 1 - 0.52 = 0.48.
    for (int i = 0; i < 25; ++i) {
        weights.push_back(blend.Step(pairs, 0.02f));
        Steps(1);
    }
    EXPECT_NEAR(weights[12], 1 - 13 * 0.02f / 0.5f, 1e-4f);
    EXPECT_FALSE(blend.isRunning());
    EXPECT_EQ(weights.back(), 0);
    EXPECT_LT(WorstGap(), 1e-4f) << "the bones reached the animated pose";
}

TEST_F(RagdollBlendTest, HalfwayEveryBoneLiesBetweenPhysicsAndAnimation) {
    std::vector<Vec3> before;
    // Copied first, because Blend overwrites these positions; at weight 0.5 the result is the
    // plain average of the copy and the twin.
    for (const RagdollBonePair& p : pairs) before.push_back(p.ragdollT->localPosition());
    RagdollPoseBlend::SetKinematic(pairs, true);
    RagdollPoseBlend::Blend(pairs, 0.5f);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Vec3 expected = (before[i] + pairs[i].animatedT->localPosition()) * 0.5f;
        EXPECT_LT(glm::distance(pairs[i].ragdollT->localPosition(), expected), 1e-4f) << i;
    }
}

TEST_F(RagdollBlendTest, ALockedBoneKeepsItsBodyAndSnapsToTheAnimation) {
    // Simply the last pair in the list; the checks rest on its lock, not on which bone it is.
    RagdollBonePair& head = pairs.back();
    head.isLock = true;
    head.ragdollRb->SetKinematic(true);
    RagdollPoseBlend::SetKinematic(pairs, false);  // into ragdoll: the locked bone stays put
    EXPECT_TRUE(head.ragdollRb->isKinematic());
    // Weight 1 is all physics and moves no unlocked bone, so the locked one can reach the animated
    // pose only through its lock.
    RagdollPoseBlend::Blend(pairs, 1);
    EXPECT_LT(glm::distance(head.ragdollT->localPosition(), head.animatedT->localPosition()), 1e-5f);
    EXPECT_GT(WorstGap(), 0.05f) << "the unlocked bones stay where physics left them";
}

TEST(RagdollBlendWeight, FallsLinearlyAndClamps) {
    struct Case {
        float elapsed, duration, weight;
    };
    // Times before the start clamp to 1 and times past the end to 0. A duration of 0 counts as
    // finished and gives 0, where a plain division would be 0 / 0.
    for (const Case& c : {Case{0, 0.5f, 1}, Case{0.25f, 0.5f, 0.5f}, Case{0.5f, 0.5f, 0}, Case{2, 0.5f, 0},
                          Case{-1, 0.5f, 1}, Case{0, 0, 0}}) {
        EXPECT_FLOAT_EQ(RagdollBlendBack::WeightAt(c.elapsed, c.duration), c.weight) << c.elapsed << "/" << c.duration;
    }
}

}  // namespace
}  // namespace lf::test
