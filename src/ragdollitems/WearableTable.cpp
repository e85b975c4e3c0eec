#include "ragdollitems/WearableTable.h"

#include "ragdoll/stick.h"
#include "vocab/Vocabulary.h"

namespace ragdollitems {

namespace {

// Root child 0 is the head, 1 the torso, 8 and 10 the feet. The gas mask and the helmets
// share the one head-cover slot, so a ragdoll wears one of them at a time.
constexpr int kHead = 0, kTorso = 1, kLeftFoot = 8, kRightFoot = 10;

const WearableRow kRows[] = {
    {vocab::kNaocare1Clone, &stick::naocare, {{{kHead, 1}}}, 1},
    {vocab::kGasMask1Clone, &stick::mask, {{{kHead, 2}}}, 1},
    {vocab::kHelmet1Clone, &stick::mask, {{{kHead, 3}}}, 1},
    {vocab::kHelmet3Clone, &stick::mask, {{{kHead, 4}}}, 1},
    {vocab::kHelmetSpartan1Clone, &stick::mask, {{{kHead, 5}}}, 1},
    {vocab::kMedal1Clone, &stick::medal, {{{kTorso, 0}}}, 1},
    {vocab::kBootsClone, &stick::boots, {{{kLeftFoot, 0}, {kRightFoot, 0}}}, 2},
};

}  // namespace

const WearableRow* wearableRow(std::string_view objectName) {
  for (const WearableRow& row : kRows)
    if (row.name == objectName) return &row;
  return nullptr;
}

std::span<const WearableRow> wearableRows() { return kRows; }

}  // namespace ragdollitems
