#pragma once

#include "logging/autolog/AutoLogBase.h"

#include <memory>

class IActiveLineSource;
class IAreaSource;

// The services the rules read; both must outlive the rules, either may be null.
struct AutoLogSources
{
    const IActiveLineSource *lines = nullptr;
    const IAreaSource *areas = nullptr;
};

// A rule for the AutoLogging mode (0 to 3; any other gives the dummy). The shared pointer
// owns it, so it gets no QObject parent; it is moved to the parent's thread so that its
// slots run where the logger runs.
std::shared_ptr<AutoLogBase> createAutoLog(
    int mode, QObject *parent, const AutoLogSources &sources = {});
