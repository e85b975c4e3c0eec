#pragma once

namespace sandbox {

/// Registers the sandbox's component classes for content files, and their button handlers for
/// on-screen buttons. Harmless to call twice.
void registerSandboxComponents();

}  // namespace sandbox
