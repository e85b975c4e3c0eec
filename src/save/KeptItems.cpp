#include "save/KeptItems.h"

#include "platform/core/Fields.h"

// Made by loading, never by content: nothing of it is a field.
void KeptItems::reflect(sb::Fields<KeptItems>&) {}
