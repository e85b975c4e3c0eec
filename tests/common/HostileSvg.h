#pragma once
// SVGs of a few hundred bytes that SDL_image's rasteriser cannot finish: it cuts a dashed stroke
// into every dash of its pattern before drawing any.
#include <string>

namespace sbtest {

// Dashes a few billionths of a unit long (the group's scale makes them so) along a line: once
// its point is a little way along, a dash adds less than a float can hold and it never moves
// on. It spins for ever at any size, using no memory.
inline const std::string kSpinningSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><g transform="scale(.001)">)svg"
    R"svg(<path d="M0 32000H64000" stroke="#000" stroke-width="4000" stroke-dasharray=".000002"/></g></svg>)svg";

// Millions of short dashes along a line reaching far past the picture: each is stroked into
// edges that are all kept until the drawing, 1.6 GB of them after 8 s.
inline const std::string kHungrySvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)svg"
    R"svg(<path d="M32-4e6V4e6" stroke="#000" stroke-width="4" stroke-dasharray=".2"/></svg>)svg";

}  // namespace sbtest
