/*
 * Bends copies of one link mesh along a ChainCurve and writes them into a single mesh for the
 * renderer. Rebuild makes the link, the index list for the largest chain and an empty mesh, then
 * calls Refresh. Refresh takes the transforms into the renderer's space and lets LayLinks rewrite
 * the vertices only if that frame differs from the last one laid. Changes to the link fields or
 * maxLinks therefore need a Rebuild, while moved transforms need only a Refresh.
 */
#include "engine/render/CurvedChain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace lf {

namespace {

// The most links a content file may ask for: a long reach at a fine pitch.
constexpr int kMostLinks = 512;

Vec3 UnitOr(const Vec3& v, const Vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// `up` made square to `along`; any square direction when they are parallel.
Vec3 SquareTo(const Vec3& up, const Vec3& along) {
    // Takes away the part of `up` that runs along the chain; almost nothing is left when the two
    // are parallel.
    const Vec3 off = up - along * glm::dot(up, along);
    if (glm::length(off) > 1e-4f) return glm::normalize(off);
    // Right replaces up once `along` is within about 26 degrees of vertical, so the cross product
    // never comes near zero.
    const Vec3 other = std::abs(along.y) < 0.9f ? math::kUp : math::kRight;
    return glm::normalize(glm::cross(along, other));
}

}  // namespace

void CurvedChain::Start() {
    // A mesh from an earlier Rebuild is kept.
    if (!mesh_) Rebuild();
}

void CurvedChain::Rebuild() {
    maxLinks = std::clamp(maxLinks, 0, kMostLinks);
    // The link is made 1.6 times as long as the pitch, 0.256 for the default 0.16, so neighbours
    // overlap and can interlock. The lower limits keep zero or negative sizes out of the mesh.
    link_ = MeshBuilder::ChainLink(std::max(linkLength, 1e-3f) * 1.6f, std::max(linkWidth, 1e-3f),
                                   std::max(linkThickness, 1e-4f), linkSegments, linkSides);
    const auto perLink = static_cast<uint32_t>(link_->vertexCount());
    allIndices_.clear();
    allIndices_.reserve(link_->indices.size() * static_cast<size_t>(maxLinks));
    for (int i = 0; i < maxLinks; ++i) {
        // Each copy's indices are shifted past the vertices of the links before it: with 40
        // vertices per link, index 3 of link 2 becomes 83.
        for (uint32_t index : link_->indices) allIndices_.push_back(index + perLink * static_cast<uint32_t>(i));
    }
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = gameObject().name + " links";
    const size_t most = link_->vertexCount() * static_cast<size_t>(maxLinks);
    mesh_->vertices.reserve(most);
    mesh_->normals.reserve(most);
    mesh_->uv.reserve(most);
    if (linksR) linksR->SetMesh(mesh_);
    // The new mesh is still empty, so an unchanged frame must not let Refresh return early.
    isLaid_ = false;
    Refresh();
}

void CurvedChain::Refresh() {
    if (!mesh_) return;
    Frame frame;
    if (!LocalFrame(frame)) return;
    // The comparison is exact, so the smallest movement lays the links again.
    if (isLaid_ && frame == laid_) return;  // nothing moved: the mesh stays as uploaded
    LayLinks(frame);
    laid_ = frame;
    isLaid_ = true;
}

// Leaves `frame` untouched and returns false while any of the three transforms is missing, and
// Refresh then keeps the mesh as it was.
bool CurvedChain::LocalFrame(Frame& frame) const {
    if (!startT || !middleT || !endT) return false;
    const Transform& space = linksR ? linksR->transform() : transform();
    frame.start = space.InverseTransformPoint(startT->position());
    frame.middle = space.InverseTransformPoint(middleT->position());
    frame.end = space.InverseTransformPoint(endT->position());
    frame.startDirection = space.InverseTransformDirection(startT->forward());
    frame.endDirection = space.InverseTransformDirection(endT->forward());
    frame.up = space.InverseTransformDirection(startT->up());
    return true;
}

ChainCurve CurvedChain::Curve() const {
    // A missing transform counts as the origin facing forward here, whereas Refresh lays nothing
    // without all three.
    const auto at = [](const Ref<Transform>& t) { return t ? t->position() : Vec3(0); };
    const auto forward = [](const Ref<Transform>& t) { return t ? t->forward() : math::kForward; };
    return ChainCurve(at(startT), at(middleT), at(endT), forward(startT), forward(endT));
}

Vec3 CurvedChain::LinkPosition(int i) const {
    // An index outside the laid links answers the world origin.
    if (i < 0 || i >= linkCount_) return Vec3(0);
    const Transform& space = linksR ? linksR->transform() : transform();
    return space.TransformPoint(linkPositions_[static_cast<size_t>(i)]);
}

void CurvedChain::LayLinks(const Frame& frame) {
    const ChainCurve curve(frame.start, frame.middle, frame.end, frame.startDirection, frame.endDirection);
    // Whole links fill the curve from end to end, drawn a little closer than
    // their pitch where it does not divide the length; a curve shorter than a
    // quarter link draws none (the chain is in).
    const float pitch = std::max(linkLength, 1e-3f);
    // A curve of 1.05 at pitch 0.16 holds 6.56 links; less a quarter and rounded up that is 7,
    // drawn 0.15 apart. One of 9.6 asks for 60, is held to 48 by the default maxLinks, and is
    // drawn 0.2 apart.
    const int fits = static_cast<int>(std::ceil(curve.length() / pitch - 0.25f));
    linkCount_ = std::clamp(fits, 0, maxLinks);
    const float step = linkCount_ > 0 ? curve.length() / static_cast<float>(linkCount_) : pitch;
    const size_t perLink = link_->vertexCount();
    const size_t count = perLink * static_cast<size_t>(linkCount_);
    mesh_->vertices.resize(count);
    mesh_->normals.resize(count);
    mesh_->uv.resize(count);
    // The list is ordered link by link, so its front part is exactly the links drawn. It must
    // cover linkCount_ links, which is why maxLinks may not grow without a Rebuild.
    mesh_->indices.assign(allIndices_.begin(), allIndices_.begin() + static_cast<std::ptrdiff_t>(link_->indices.size()) * linkCount_);
    linkPositions_.resize(static_cast<size_t>(linkCount_));
    Vec3 up = frame.up;
    for (int i = 0; i < linkCount_; ++i) {
        // Centres sit half a step in from both ends: with 7 links 0.15 apart they run from 0.075
        // to 0.975 on a curve of 1.05.
        const float along = (static_cast<float>(i) + 0.5f) * step;
        const Vec3 centre = curve.PointAtDistance(along);
        const Vec3 tangent = UnitOr(curve.TangentAtDistance(along), frame.startDirection);
        up = SquareTo(up, tangent);  // carried along from link to link, so the links never spin
        Quat turn = math::LookRotation(tangent, up);
        // Multiplied on the right, the quarter turn is about the link's own forward axis. `up`
        // stays unturned, so the next link starts from the plain direction.
        if (i % 2 == 1) turn = turn * math::AngleAxis(90, math::kForward);
        linkPositions_[static_cast<size_t>(i)] = centre;
        const size_t first = perLink * static_cast<size_t>(i);
        for (size_t k = 0; k < perLink; ++k) {
            mesh_->vertices[first + k] = centre + turn * link_->vertices[k];
            mesh_->normals[first + k] = turn * link_->normals[k];
            mesh_->uv[first + k] = link_->uv[k];
        }
    }
    // Bounds come from the vertices just written, so this must follow the loop.
    mesh_->RecalculateBounds();
    mesh_->MarkChanged();
}

// No value is rejected here; Rebuild clamps maxLinks and holds the link's length, width and
// thickness above zero.
void CurvedChain::VisitFields(FieldVisitor& v) {
    v("startT", startT);
    v("middleT", middleT);
    v("endT", endT);
    v("linksR", linksR);
    v("maxLinks", maxLinks);
    v("linkLength", linkLength);
    v("linkWidth", linkWidth);
    v("linkThickness", linkThickness);
    v("linkSegments", linkSegments);
    v("linkSides", linkSides);
}

void CurvedChain::VisitOperations(OperationVisitor& v) {
    v("Rebuild", this, &CurvedChain::Rebuild);
    v("Refresh", this, &CurvedChain::Refresh);
}

}  // namespace lf
