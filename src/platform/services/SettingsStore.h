#pragma once
#include <string>

#include "platform/services/Settings.h"

namespace sb {

/// The program's stored settings. Until the program picks a file (useSettingsFile) they live in
/// memory only, which is what tests of game components get by default.
Settings& storedSettings();
/// Switches the program's stored settings to a file (read now, written on every change).
void useSettingsFile(std::string path);

}  // namespace sb
