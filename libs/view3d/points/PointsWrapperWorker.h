#pragma once

#include <memory>
#include <vector>

namespace Tvl::VTKWidgets {

class IColorMapper;
class PointsWrapper;

// Runs a colour mapper over a point store in parallel: one work item per ideal thread, one
// item below 5000 points, each with its own mapper clone.
class PointsWrapperWorker
{
public:
    struct sWorkerItem
    {
        std::unique_ptr<IColorMapper> mapper;
        int first = 0;
        int last = 0; // one past
    };

    explicit PointsWrapperWorker(PointsWrapper &store);

    void updateColors(const IColorMapper &mapper);
    void updateVisibility(const IColorMapper &mapper);

    // threadCount below 1: Qt's ideal thread count.
    std::vector<sWorkerItem> makeWorkItems(const IColorMapper &mapper, int threadCount = 0) const;
    void deleteWorkItems(std::vector<sWorkerItem> &items) const;

    void colorize(const sWorkerItem &item) const;
    void applyVisibility(const sWorkerItem &item) const;

private:
    PointsWrapper &m_store;
    bool m_hasQuality;
    bool m_hasIntensity;
    bool m_hasColors;
};

} // namespace Tvl::VTKWidgets
