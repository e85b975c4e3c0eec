#pragma once

class display;
namespace sb {
class Object;
}

namespace sandbox {

/// The rope tool's part of a press on x: nothing when off, a tie step in mode 1 (two presses
/// on two different objects make a rope), and in mode 2 a cut of every rope x is an end of.
void ropeAction(display& d, sb::Object& x);

/// A tool a library above the sandbox adds beside the rope (the connectors): it hears every
/// press on a pressable object before the rope tool does, and does nothing unless it is on
/// itself or the rope tool is cutting. Set once at start; nullptr takes it away.
using PressTool = void (*)(display& d, sb::Object& x);
void setPressTool(PressTool tool);

/// Ties first to second: a distance joint on first that limits only the maximum distance,
/// connected to second's own body, and a thin white line between them.
void tieRope(display& d, sb::Object& first, sb::Object& second);

}  // namespace sandbox
