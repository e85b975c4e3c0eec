#include "weapons/StunSpark.h"

#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

void StunSpark::reflect(sb::Fields<StunSpark>& f) { f.add("life", &StunSpark::life); }

void StunSpark::update() {
  age += scene().time().deltaTime();
  if (age >= life) scene().destroy(&object());
}
