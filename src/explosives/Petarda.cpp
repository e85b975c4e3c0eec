#include "explosives/Petarda.h"

// Petarda has no fields and no behaviour; this file keeps the class's pair complete.
