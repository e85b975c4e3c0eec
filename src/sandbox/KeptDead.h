#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Label;
class Object;
class Scene;
template <class T> class Fields;
}  // namespace sb

/// "Keep the dead", on the main camera: while the player's setting is on, ragdolls cut apart
/// and blood splashes stay when their time is up instead of being removed, until the player
/// deletes them (a kept splash joins the player's items, so saves and undo keep it and
/// delete-all takes it). Each kind is bounded: past its limit the
/// one kept longest goes, so a long session of sawing keeps its frame rate. With the setting
/// off everything goes on its own time, as without this component; switching it off lets the
/// kept ones go at once.
class KeptDead : public sb::Component {
 public:
  static constexpr const char* kTypeName = "KeptDead";
  static void reflect(sb::Fields<KeptDead>& f);

  enum class Kind { Ragdoll, Blood };

  /// How many of each are kept at most (a ragdoll is some ten bodies, a splash a few).
  int ragdollLimit = 40;
  int bloodLimit = 60;
  /// The toggle's label, showing the setting.
  sb::Ref<sb::Label> label;

  void start() override;
  void update() override;

  /// Whether the setting is on (stored with the player's settings).
  static bool enabled();
  static void setEnabled(bool on);
  /// Bound to the toggle.
  void onClickKeepDead();

  /// Called by a ragdoll or splash whose time is up: true when it stays (the caller then does
  /// not destroy it). Asking again for one already kept is harmless.
  bool keep(sb::Object& root, Kind kind);
  /// The keeper of a scene, if its main camera has one.
  static KeptDead* of(sb::Scene& scene);
  std::size_t count(Kind kind) const;
  /// What the toggle says.
  static const char* labelText();

 private:
  void show();
  std::vector<sb::Ref<sb::Object>>& listOf(Kind kind) { return kind == Kind::Ragdoll ? ragdolls_ : blood_; }
  void prune();

  std::vector<sb::Ref<sb::Object>> ragdolls_, blood_;  // oldest first
};
