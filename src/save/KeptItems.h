#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

namespace sb {
template <class T> class Fields;
}

/// On the sandbox's main camera once a save held items whose template this game does not have
/// (an item pack missing this run): those items as the save had them, written again untouched
/// into every save and undo step after it, so they come back once the pack does. Each restore
/// replaces them with the ones its own save held.
class KeptItems : public sb::Component {
 public:
  static constexpr const char* kTypeName = "KeptItems";
  static void reflect(sb::Fields<KeptItems>& f);

  std::vector<nlohmann::json> items;
};
