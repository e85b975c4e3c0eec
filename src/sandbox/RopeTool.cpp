#include "sandbox/RopeTool.h"

#include <optional>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineDrawer.h"
#include "sandbox/SceneEdits.h"
#include "sandbox/display.h"
#include "vocab/Vocabulary.h"

namespace sandbox {
namespace {

PressTool& pressTool() {
  static PressTool tool = nullptr;
  return tool;
}

void tieStep(display& d, sb::Object& x) {
  if (!d.preesedInstRope1) {
    d.preesedInstRope1 = &x;
    return;
  }
  if (d.preesedInstRope2) return;
  sb::Object* first = d.preesedInstRope1.get();
  if (first == &x) return;  // the first choice waits for another object
  // An object is the first end of one rope at most: its line drawer says it already is.
  if (!first->get<sb::LineDrawer>()) {
    d.preesedInstRope2 = &x;
    Edit edit(x.scene(), EditKind::RopeTie);
    tieRope(d, *first, x);
  }
  d.preesedInstRope1 = nullptr;
  d.preesedInstRope2 = nullptr;
}

void cutStep(display& d, sb::Object& x) {
  sb::Scene& scene = x.scene();
  // One edit however many ropes x ends, and none when it ends no rope.
  std::optional<Edit> edit;
  for (std::size_t i = 0; i < d.ropeList.size();) {
    sb::Object* first = d.ropeList[i].get();
    sb::Object* second = i < d.ropeList2.size() ? d.ropeList2[i].get() : nullptr;
    if (first != &x && second != &x) {
      ++i;
      continue;
    }
    if (!edit) edit.emplace(scene, EditKind::RopeCut);
    if (first) {
      if (auto* joint = first->get<sb::DistanceJoint>()) scene.destroy(joint);
      if (auto* line = first->get<sb::LineDrawer>()) scene.destroy(line);
    }
    d.ropeList.erase(d.ropeList.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < d.ropeList2.size()) d.ropeList2.erase(d.ropeList2.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace

void setPressTool(PressTool tool) { pressTool() = tool; }

void ropeAction(display& d, sb::Object& x) {
  if (PressTool tool = pressTool()) tool(d, x);
  if (d.ropeMode == 1) tieStep(d, x);
  else if (d.ropeMode == 2) cutStep(d, x);
}

void tieRope(display& d, sb::Object& first, sb::Object& second) {
  sb::DistanceJoint::Def rope;
  rope.enableCollision = true;
  rope.maxDistanceOnly = true;
  // A second end without a body of its own gives a joint held by nothing at that end.
  rope.connectedBody = second.get<sb::RigidBody>();
  first.add<sb::DistanceJoint>().define(rope);

  auto& line = first.add<sb::LineDrawer>();
  line.layer = std::string(vocab::kRopeLayer);
  line.order = vocab::kRopeOrder;
  line.startWidth = line.endWidth = 0.05f;
  line.startColor = line.endColor = sb::Color{1, 1, 1, 1};
  line.material = d.lineMaterial;
  line.setPointCount(2);
  line.setPoint(0, first.transform().position().xy());
  line.setPoint(1, second.transform().position().xy());

  d.ropeList.emplace_back(&first);
  d.ropeList2.emplace_back(&second);
}

}  // namespace sandbox
