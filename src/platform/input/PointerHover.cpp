#include "platform/input/PointerHover.h"

#include <vector>

#include "platform/core/Object.h"

namespace sb {

namespace {

enum class Call { Enter, Over, Exit };

void send(Object& object, Call call) {
  // A hook may add components to the object; walk the ones there now. Destruction waits for
  // the frame's end, so these pointers outlive the loop.
  std::vector<Component*> targets;
  for (const auto& c : object.components())
    if (c->type().hooks & kHookPointer) targets.push_back(c.get());
  for (Component* c : targets) {
    if (!c->isActiveAndEnabled()) continue;
    switch (call) {
      case Call::Enter: c->onPointerEnter(); break;
      case Call::Over: c->onPointerOver(); break;
      case Call::Exit: c->onPointerExit(); break;
    }
  }
}

}  // namespace

void PointerHover::update(Object* target) {
  Object* old = current_.get();
  if (old != target) {
    current_ = target;
    if (old) send(*old, Call::Exit);
    if (target) send(*target, Call::Enter);
  }
  // The hooks above may have changed the hover's target object (destroyed, switched off);
  // over goes to the one we settled on as long as it is still there.
  if (Object* now = current_.get()) send(*now, Call::Over);
}

}  // namespace sb
