/*
 * Keeps a tree of poses in which the local values are the source and the world values are derived.
 * Pose changes end in MarkDirty, which flags the whole subtree; the next read of a world value
 * refills the cached matrix and rotation through the parents. World setters convert into the
 * parent's space and store a local value. A link lives in two places, the child's parent pointer
 * and the parent's child list, and both must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace lf {

namespace {
// Shared by all transforms, so no two changes get the same version number.
uint64_t changeCounter = 0;
}

// Does not stop at a transform that is already dirty: its version must still move, or a reader
// comparing versions would miss the later change.
void Transform::MarkDirty() {
    version_ = ++changeCounter;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = math::Trs(localPosition_, localRotation_, localScale_);
        // The call on the parent refreshes it first if it is dirty too, so the chain is recomputed
        // from the top down.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        // Composed from the rotations rather than taken out of the matrix, whose axes also carry
        // scale.
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotations between levels, so it is only approximate
// below a rotated parent with uneven scale.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent * local, so local is inverse(parent) * world.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Writes both values before a single MarkDirty, so the subtree is walked once instead of twice.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 d = worldPoint - position();
    // A point this close gives no usable direction; the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    Quat r = math::Euler(eulerDegrees);
    if (worldSpace) {
        SetRotation(r * rotation());
    } else {
        // Multiplying on the right turns about the object's own axes, on the left (above) about
        // the world's.
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before Detach, since it depends on the old parent.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    bool wasRoot = parent_ == nullptr;
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(p);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
            Vec3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3 locally; an axis where the
            // parent's scale is 0 cannot be divided and takes the world figure.
            localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                               ps.z != 0 ? s.z / ps.z : s.z);
        } else {
            localPosition_ = p;
            localRotation_ = r;
            localScale_ = s;
        }
    }
    MarkDirty();
    gameObject().OnParentChanged(wasRoot);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// Takes one name per round: "A/B" looks for A among the children, then B among A's. The first
// child of a matching name wins, with no return to a later namesake if the rest of the path fails.
// An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().name == seg) {
                next = c;
                break;
            }
        }
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().RootIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts places after the removal: moving a to 1 in [a, b, c] leaves [b, c] and then
// gives [b, a, c]. Out-of-range values go to the nearest end, and a root is left where it is.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::VisitFields(FieldVisitor& v) {
    // The pose is written by the object's own keys; nothing else to declare.
    (void)v;
}

}  // namespace lf
