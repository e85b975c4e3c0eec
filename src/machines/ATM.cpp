#include "machines/ATM.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "sandbox/display.h"

void ATM::reflect(sb::Fields<ATM>& f) { f.add("money", &ATM::money).add("clicks", &ATM::clicks); }

void ATM::IncreaseClick() {
  ++clicks;
  if (clicks >= kPressesPerPayout) {
    startSequence(payout());
    clicks = 0;
  }
}

sb::Sequence ATM::payout() {
  if (auto* sound = object().get<sb::SoundPlayer>()) sound->play();
  co_await sb::waitSeconds(kPayoutDelay);
  // Drawn in this order: across first, then up.
  const float u = sb::Random::range(-0.3f, 0.3f);
  const float v = sb::Random::range(0.0f, 1.0f);
  const sb::Vec2 here = transform().position().xy();
  sb::Object* cash = scene().spawn(money.get(), here + sb::Vec2{u, v}, 0);
  if (!cash) co_return;
  cash->setActive(true);
  // Money is cleared by delete-all like everything else the player made appear.
  if (display* d = scene().onMainCamera<display>()) d->globalList.emplace_back(cash);
}
