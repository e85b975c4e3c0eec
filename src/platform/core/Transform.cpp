/*
 * Turns an object's local position, rotation and scale into world values, and world values back
 * into local ones, by walking the parent chain. Only local values are stored, so each world read
 * composes its result afresh and a moved parent carries its children along. Setters that take
 * world values undo the parent's placement before storing. They and the local setters then notify
 * the scene, while the physics write-back stores silently.
 */
#include "platform/core/Transform.h"

#include <cassert>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace sb {

// World = parent's world * translate(pos) * rotate(rot) * scale(scale), as a 2x3 matrix.
namespace {

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // [a c tx; b d ty]

  static Affine local(const Transform& t) {
    const Vec2 s = t.localScale();
    const Vec3 p = t.localPosition();
    // Most parents (ragdoll roots, item roots) are unturned: skip the trigonometry.
    if (t.localRotation() == 0) return {s.x, 0, 0, s.y, p.x, p.y};
    const float r = t.localRotation() * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
  }
  // Applies o first and this matrix second, so the parent stands on the left.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // A matrix flattened by a near-zero scale has no inverse; a default Vec2 comes back instead of a
  // division by almost nothing.
  Vec2 applyInverse(Vec2 p) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det};
  }
};

// An object's world placement in one walk up its tree: the matrix, the rotation in degrees
// and whether it mirrors (an odd number of negative scale axes), which turns its children's
// rotations the other way. Physics writes every moving body back through this each step.
struct WorldFrame {
  Affine m;
  float rotation = 0;
  float mirror = 1;
};

// Collects the chain upwards, then composes from the root down, because a rotation's sign depends
// on the mirroring above it. With a root at 30 degrees and scale (-1, 1), a child turned 20
// locally ends at 30 - 20 = 10. A tree may be at most 64 levels deep.
WorldFrame frameOf(const Object* o) {
  constexpr int kMaxDepth = 64;
  const Object* chain[kMaxDepth];
  int n = 0;
  for (const Object* p = o; p; p = p->parent()) {
    assert(n < kMaxDepth && "object tree too deep");
    chain[n++] = p;
  }
  WorldFrame f;
  for (int i = n - 1; i >= 0; --i) {
    const Transform& t = chain[i]->transform();
    f.m = i == n - 1 ? Affine::local(t) : f.m * Affine::local(t);
    f.rotation += f.mirror * t.localRotation();
    const Vec2 s = t.localScale();
    // Flipped after this object's rotation is added, so its own scale mirrors only what lies
    // below.
    if (s.x * s.y < 0) f.mirror = -f.mirror;
  }
  return f;
}

Affine worldOf(const Object* o) { return frameOf(o).m; }
}  // namespace

bool Transform::parentMirrored() const { return owner_->parent() && frameOf(owner_->parent()).mirror < 0; }

void Transform::changed(bool scaleChanged) { owner_->scene().transformChanged(*owner_, scaleChanged); }

void Transform::setLocalPosition(Vec3 p) {
  pos_ = p;
  changed(false);
}

void Transform::setLocalRotation(float deg) {
  rot_ = deg;
  changed(false);
}

void Transform::setLocalScale(Vec2 s) {
  scale_ = s;
  changed(true);
}

Vec3 Transform::position() const {
  float z = 0;
  for (const Object* p = owner_; p; p = p->parent()) z += p->transform().pos_.z;
  Vec2 xy = owner_->parent() ? worldOf(owner_->parent()).apply(pos_.xy()) : pos_.xy();
  return {xy, z};
}

float Transform::rotation() const { return owner_->parent() ? frameOf(owner_).rotation : rot_; }

// Multiplies axis by axis and ignores rotations: under a parent scaled (2, 1), an unscaled child
// turned 90 degrees still reports (2, 1).
Vec2 Transform::lossyScale() const {
  Vec2 s = scale_;
  for (const Object* p = owner_->parent(); p; p = p->parent()) {
    s.x *= p->transform().scale_.x;
    s.y *= p->transform().scale_.y;
  }
  return s;
}

void Transform::setPosition(Vec3 p) {
  float parentZ = owner_->parent() ? owner_->parent()->transform().position().z : 0;
  Vec2 xy = owner_->parent() ? worldOf(owner_->parent()).applyInverse(p.xy()) : p.xy();
  pos_ = {xy, p.z - parentZ};
  changed(false);
}

// Reverses the sum in frameOf. Under a mirrored parent at 30, a world rotation of 10 gives rel =
// -20 and stores 20, which reads back as 30 - 20.
void Transform::setRotation(float deg) {
  if (owner_->parent()) {
    float rel = deg - owner_->parent()->transform().rotation();
    rot_ = parentMirrored() ? -rel : rel;
  } else {
    rot_ = deg;
  }
  changed(false);
}

// Skips changed(), so the scene does not take the result of a physics step for a move made by
// code. Depth stays as it was.
void Transform::setWorldPoseFromPhysics(Vec2 p, float deg) {
  if (owner_->parent()) {
    const WorldFrame parent = frameOf(owner_->parent());
    pos_ = Vec3{parent.m.applyInverse(p), pos_.z};
    const float rel = deg - parent.rotation;
    rot_ = parent.mirror < 0 ? -rel : rel;
  } else {
    pos_ = Vec3{p, pos_.z};
    rot_ = deg;
  }
}

Vec2 Transform::transformPoint(Vec2 local) const { return worldOf(owner_).apply(local); }

Vec2 Transform::inverseTransformPoint(Vec2 world) const { return worldOf(owner_).applyInverse(world); }

Vec2 Transform::right() const { return rotate({1, 0}, rotation()); }

Vec2 Transform::up() const { return rotate({0, 1}, rotation()); }

// Both setters notify the scene, so one call reports two changes.
void Transform::rotateAround(Vec2 point, float deg) {
  Vec3 p = position();
  Vec2 moved = point + rotate(p.xy() - point, deg);
  float r = rotation() + deg;
  setPosition(Vec3{moved, p.z});
  setRotation(r);
}

}  // namespace sb
