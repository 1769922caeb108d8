#pragma once

namespace Quenmoor {

// Takes SIGTERM, SIGINT and SIGHUP over while the object lives (one at a time): a
// signal only records its number and wakes whoever waits on
// TerminationWakeDescriptor(), so the program ends through its normal
// shut-down order wherever it was, and exits with 128 + the signal's number.
class TerminationSignals {
public:
    TerminationSignals();
    // Puts the previous handlers back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the handlers could not be set (the signals then act as
    // they did before).
    bool Installed() const { return installed_; }

    // The number of the first signal received, 0 while none came.
    int Received() const;

private:
    bool owner_ = false;  // false: another object lives, or no pipe
    bool installed_ = false;
};

// The first termination signal received while a TerminationSignals object
// lives; 0 when none came or no object lives.
int PendingTerminationSignal();

// A descriptor that becomes readable once a termination signal arrived, for
// waits that must end then; -1 while no TerminationSignals object lives.
int TerminationWakeDescriptor();

}  // namespace Quenmoor
