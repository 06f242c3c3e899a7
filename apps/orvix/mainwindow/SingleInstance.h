#pragma once

#include <QString>

#include <functional>
#include <optional>

// Only one Orvix runs while its preference asks so: a running main window
// holds the named mutex, a starting program probes it.
namespace SingleInstance {

extern const char *const mutexName; // "TARVELIN-ORVIX"
constexpr int refusedExitCode = -1;

// Whether another instance holds the mutex. The probe never keeps it.
// folder: where the mutex lives (empty: the user's runtime folder).
bool anotherInstanceRunning(const QString &folder = QString());

// The exit code when another instance runs, after showing the refusal;
// nothing when this start may go on.
std::optional<int> refuseSecondStart(
    const QString &folder, const std::function<void()> &showRefusal);

} // namespace SingleInstance
