#pragma once
#include <functional>

namespace sb {

/// The one quit request of the program: SIGTERM and SIGINT, the window's close and the game
/// itself all ask here, and every stage that can take long (start-up, the content and pack
/// checks, rasterising, the frame loops) looks here between its steps and stops, letting the
/// program save what it would save on quitting.
///
/// Makes SIGTERM and SIGINT ask to quit. Call before SDL starts (SDL then keeps its own
/// handlers out). A second signal ends the program at once, and so does the first when the
/// program has not ended `graceSeconds` after it: a stage that cannot look (one long
/// rasterisation inside a library) never keeps it alive. Calling it again does nothing.
void installQuitHandlers(int graceSeconds = 10);
/// Whether a quit was asked for. On the thread that set a poller, runs it now and then first.
bool quitRequested();
/// The signal that asked (SIGTERM, SIGINT), 0 when none did.
int quitSignal();
/// The exit code for the request: 128 + the signal as shells report it, 0 for the window's close.
int quitExitCode();
/// Asks to quit (the window's close).
void requestQuit();
/// Something that tells whether the player asked to quit where no frame loop looks (the
/// window's close during start-up). Called at most every few milliseconds, and only from the
/// thread that set it; an empty function removes it.
void setQuitPoller(std::function<bool()> poller);
/// Forgets the request (a program that runs the game more than once: tests).
void resetQuitRequest();

}  // namespace sb
