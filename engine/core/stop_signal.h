#pragma once
// SIGTERM and SIGINT end a run cleanly: the handler only records the signal, and every loop of
// the engine that waits or repeats (frames, waits, taps, command input) sees it as a quit.
namespace eng {

// Installs the handlers (without SA_RESTART, so a blocking read of commands returns at once).
void installStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

}  // namespace eng
