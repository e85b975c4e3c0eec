/*
 * Holds the frame rate target as one process-wide value, initially 0.
 */
#include "platform/core/Application.h"

namespace sb {
namespace {
int gTargetFrameRate = 0;
}

int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::setTargetFrameRate(int fps) { gTargetFrameRate = fps; }

}  // namespace sb
