#pragma once

#include "FilterImpl.h"
#include "SbeAppSettings.h"

#include "appwidgets/ICurveFilter.h"

#include <memory>
#include <vector>

namespace Tvl::Drelm {

// The height filters of the chosen channels as the plot runs them: clipping, despiking and
// smoothing in that order, each switched on per channel, their outcome one list of changes.
class FilterWrapper : public AppWidgets::ICurveFilter
{
public:
    // channelIds in the window's channel order: an id (0 or more) for a chosen channel, a
    // negative number for any other; position i takes filter entry i of the settings.
    FilterWrapper(const SbeAppSettings &settings, const std::vector<int> &channelIds);
    ~FilterWrapper() override;

    int apply(AppWidgets::sCurveEdit &edit, const AppWidgets::sCurveData &curve) override;

    struct Entry
    {
        int channelId = 0;
        SbeChannelFilterSettings settings;
        std::vector<std::unique_ptr<FilterImpl>> filters;
    };
    const std::vector<Entry> &entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace Tvl::Drelm
