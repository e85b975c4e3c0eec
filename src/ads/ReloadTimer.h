#pragma once

namespace ads {

/// The reload that follows a shown interstitial: while `pending`, game time adds up, and once
/// it passes 2 s the reload is due (true once), the timer resets and the request clears.
inline bool reloadDue(bool& pending, float& timer, float dt) {
  if (!pending) return false;
  timer += dt;
  if (timer <= 2.0f) return false;
  timer = 0;
  pending = false;
  return true;
}

}  // namespace ads
