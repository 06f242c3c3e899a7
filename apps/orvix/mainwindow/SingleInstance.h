#pragma once

#include <QString>

#include <functional>
#include <optional>

// Only one Orvix runs while its preference asks so: a running main window
// holds the named mutex, a starting program probes it.
namespace SingleInstance {

extern const char *const mutexName; // "TARVELIN-ORVIX"
constexpr int refusedExitCode = -1;

// Whether another instance holds the mutex, or, where the mutex cannot be had at all (no folder
// for its lock and no name of its own in the kernel), whether one holds it cannot be told: why
// is then set. The probe never keeps it.
// folder: where the mutex lives (empty: the user's runtime folder).
bool anotherInstanceRunning(const QString &folder = QString(), QString *unknownWhy = nullptr);

// The exit code when another instance runs, after showing the refusal, or when that cannot be
// told, after showing why (the start is refused rather than risk a second instance); nothing
// when this start may go on.
std::optional<int> refuseSecondStart(const QString &folder, const std::function<void()> &showRefusal,
    const std::function<void(const QString &why)> &showUnknown = {});

} // namespace SingleInstance
