#pragma once

class QThread;

// Keeps the process-wide distributor of the bus alive while anything may
// still use it: every module container, and every module thread that did not
// end within its container's shutdown wait. The last one to let go deletes
// the distributor. Call from the GUI thread only.
namespace BusLifetime {

// Creates the distributor when none exists and holds it.
void acquire();
// Drops one hold; the last deletes the distributor.
void release();
// Holds the distributor until the thread has finished; the hold is dropped in
// the application object's thread. Without an application object the hold
// stays for the rest of the process.
void holdUntilFinished(QThread *thread);
// Number of holds, for diagnostics and tests.
int holders();

} // namespace BusLifetime
