#include "box2d_build/BroadPhaseMargin.h"

namespace sb::box2d {

// A proxy's box is the shape's box grown by the margin (and by four times the last step's
// travel), and it is remade only once the shape leaves it or it grows five margins too large.
// Box2D's 0.1 is sized for bodies a metre or so across; beside a ragdoll's 0.07 to 0.1 wide
// limbs it made a heap of ragdolls four to five times more contact pairs than touch, and each
// pair is made, kept and run through the narrow phase every step. A quarter of it is where a
// heap's step costs least: the 100-ragdoll dome's step fell from about 16 to about 7.5 ms with
// the same contacts touching; smaller margins remake boxes so often that the step gets dearer
// again (0.01: about 9 ms). Which pairs touch does not depend on the margin, only how early a
// pair is made, so nothing in play changes.
float broadPhaseMargin = 0.025f;

}  // namespace sb::box2d
