#pragma once
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}  // namespace sb

/// How an item presents itself in the things list: the name a player reads, the picture on
/// its slot and where it sorts. It sits on an item template's root and does nothing at run
/// time; an item joins the list by carrying one, so adding an item never means editing the
/// scene.
class ThingInfo : public sb::Component {
 public:
  static constexpr const char* kTypeName = "ThingInfo";
  static void reflect(sb::Fields<ThingInfo>& f);

  /// The player-facing name, short enough for a slot's caption ("Pistol", "Oil barrel").
  std::string title;
  /// The slot's picture.
  sb::Sprite icon;
  /// Lower sorts first; items of a kind share a range so they stand together.
  int order = 0;
};
