#include "FilterWrapper.h"

#include "FilterClipHeight.h"
#include "FilterDespiking.h"
#include "FilterSmoothing.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Drelm {

namespace {

constexpr double smallestChange = 0.005;

} // namespace

FilterWrapper::FilterWrapper(const SbeAppSettings &settings, const std::vector<int> &channelIds)
{
    const size_t count = std::min<size_t>(channelIds.size(), SbeAppSettings::channelPositions);
    for (size_t i = 0; i < count && i < settings.filters.size(); ++i) {
        if (channelIds[i] < 0)
            continue;
        Entry entry;
        entry.channelId = channelIds[i];
        entry.settings = settings.filters[i];
        if (entry.settings.clipShallow)
            entry.filters.push_back(std::make_unique<FilterClipHeight>());
        if (entry.settings.despikingEnabled)
            entry.filters.push_back(std::make_unique<FilterDespiking>());
        if (entry.settings.smoothingEnabled)
            entry.filters.push_back(std::make_unique<FilterSmoothing>());
        for (const auto &filter : entry.filters)
            filter->configure(entry.settings);
        m_entries.push_back(std::move(entry));
    }
}

FilterWrapper::~FilterWrapper() = default;

int FilterWrapper::apply(AppWidgets::sCurveEdit &edit, const AppWidgets::sCurveData &curve)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
        [&curve](const Entry &e) { return e.channelId == curve.channelId; });
    if (entry == m_entries.end())
        return 0;
    const std::vector<double> xValues = curve.xValues;
    std::vector<double> heights = curve.heights;
    for (const auto &filter : entry->filters) {
        FilterResult result;
        filter->apply(result, xValues, heights);
        if (filter->isRejecting())
            FilterImpl::interpolateRejected(result, xValues, heights);
        for (size_t k = 0; k < result.indices.size() && k < result.heightChanges.size(); ++k)
            heights[size_t(result.indices[k])] += result.heightChanges[k];
    }
    edit.editKind = 3;
    int appended = 0;
    const size_t n = std::min({ heights.size(), curve.heights.size(), curve.pointIndices.size() });
    for (size_t p = 0; p < n; ++p) {
        const double d = heights[p] - curve.heights[p];
        if (std::abs(d) > smallestChange) {
            edit.pointIndices.push_back(curve.pointIndices[p]);
            edit.heightChanges.push_back(d);
            ++appended;
        }
    }
    return appended;
}

} // namespace Tvl::Drelm
