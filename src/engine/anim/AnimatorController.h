#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"
#include "engine/core/MathUtil.h"

namespace lf {

enum class TypeParameter { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class TypeCondition { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
// Layers above the first replace what they animate, by their weight.
enum class TypeLayerBlending { Override = 0 };

struct AnimatorParameter {
    std::string name;
    TypeParameter type = TypeParameter::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    TypeCondition mode = TypeCondition::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = 0;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds, or normalised time of the source when not fixed
    bool isFixedDuration = true;
    float offset = 0;  // normalised start time of the destination
    bool canTransitionToSelf = false;
};

struct BlendTree;

// One child of a blend tree: a clip, or a whole tree of its own (a reach
// blended by length inside a pose blended by direction). Children play at
// one shared normalised time.
struct BlendChild {
    Asset<AnimationClip> clip;               // none when the child is a tree
    std::shared_ptr<const BlendTree> tree;   // none when the child is a clip
    float threshold = 0;  // one-parameter trees
    Vec2 position{0, 0};  // two-parameter trees
    float timeScale = 1;
};

// Children blended by one float parameter (by threshold), or by two (by
// position).
struct BlendTree {
    int parameter = -1;
    int parameterY = -1;  // set for a two-parameter tree
    std::vector<BlendChild> children;

    bool is2d() const { return parameterY >= 0; }
};

struct AnimatorState {
    std::string name;
    Asset<AnimationClip> clip;  // none for an empty state or a blend tree
    BlendTree blendTree;
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed
    std::vector<AnimatorTransition> transitions;

    bool isBlendTree() const { return !blendTree.children.empty(); }
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 0;
    TypeLayerBlending blending = TypeLayerBlending::Override;
    bool isIkPass = false;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's own
};

// Parameters, layers and state machines: a content asset shared by every
// animator that plays it (see AnimatorControllerLoader for the format).
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameterName) const;
    int FindLayer(std::string_view layerName) const;
    int FindState(int layer, std::string_view stateName) const;
};

}  // namespace lf
