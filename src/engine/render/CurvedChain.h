#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/render/ChainCurve.h"
#include "engine/render/Mesh.h"

namespace lf {

class MeshRenderer;

// Draws a chain of links along a curve from `startT` through `middleT` to
// `endT` (ChainCurve: it leaves the start along the start's forward and
// arrives along the end's). The links are one mesh, written here and drawn
// by `linksR` in one draw: `Rebuild` makes it anew (the link's shape, the
// most links), `Refresh` lays the links along the curve as the transforms
// now stand, each a quarter turn about the chain from the one before. As many
// links as fill the curve at `linkLength` apart are drawn, evenly from end to
// end; a curve longer than `maxLinks` links spreads them wider.
class CurvedChain final : public Component {
public:
    LF_COMPONENT(CurvedChain)
    CurvedChain() { SkipFrameHooks(); }

    Ref<Transform> startT;
    Ref<Transform> middleT;
    Ref<Transform> endT;
    Ref<MeshRenderer> linksR;
    int maxLinks = 48;
    float linkLength = 0.16f;  // from one link's centre to the next's
    float linkWidth = 0.08f;
    float linkThickness = 0.014f;
    int linkSegments = 8;  // around a link's hole
    int linkSides = 4;     // around its wire

    void Rebuild();
    void Refresh();

    // The curve as the transforms now stand, in world space.
    ChainCurve Curve() const;
    // The links the last refresh laid.
    int linkCount() const { return linkCount_; }
    // Centre of link i as the last refresh laid it, in world space.
    Vec3 LinkPosition(int i) const;
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    void Start() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    struct Frame {
        Vec3 start, middle, end, startDirection, endDirection, up;
        bool operator==(const Frame&) const = default;
    };
    // The transforms seen from the renderer's object, where the mesh lives.
    bool LocalFrame(Frame& frame) const;
    void LayLinks(const Frame& frame);

    std::shared_ptr<Mesh> link_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<uint32_t> allIndices_;
    std::vector<Vec3> linkPositions_;  // in the renderer's space
    int linkCount_ = 0;
    Frame laid_{};
    bool isLaid_ = false;
};

}  // namespace lf
