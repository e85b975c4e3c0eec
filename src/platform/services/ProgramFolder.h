#pragma once
#include <string>

namespace sb {

/// The folder the running program's file is in (SDL's base path), ending in a separator, or an
/// empty string when the system cannot tell.
std::string programFolder();

}  // namespace sb
