#pragma once
#include <string>
#include <vector>

namespace sb {
class Scene;
}

namespace build {

/// The runner's build commands, each word of the line after the command's own name in `args`:
///   connect KIND FIRST [SECOND] [at=X,Y] [from=X,Y] [to=X,Y] [break=FORCE|never] [limits=LO,HI]
///           [speed=DEG/S] [torque=T] [on=true|false] [length=L] [hertz=HZ] [damping=D]
///   wire SWITCH TARGET
///   switch NAME on|off|toggle
///   disconnect NAME
/// Objects are named as the scene names them (a spawned item by its `as` name); points are
/// in world units. Each is one edit, as the same action by hand. False with the reason in
/// `error` when the line is wrong or does nothing.
bool runBuildCommand(sb::Scene& scene, const std::string& command, const std::vector<std::string>& args,
                     std::string& error);
/// Whether `command` is one of the build commands.
bool isBuildCommand(const std::string& command);

}  // namespace build
