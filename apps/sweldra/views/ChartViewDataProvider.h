#pragma once

#include "viewlayers/ILayerDataProvider.h"

#include <cstdint>

class ChartView;

// What the chart view's sounding layers read: the project grid with the view's display
// settings and colour maps. The project is read in the GUI thread, so locking does nothing.
class ChartViewDataProvider : public Tvl::ViewLayers::ILayerDataProvider
{
public:
    explicit ChartViewDataProvider(ChartView *view)
        : m_view(view)
    {
    }

    void lock() override { }
    void unlock() override { }
    Tvl::Grid::Grid *grid() override;
    Tvl::Grid::ViewProperties gridSettings() const override;
    const Tvl::View::ColorMapCollection &colorMaps() const override;
    // No layer asks for it yet.
    bool counter(int64_t &value)
    {
        ++value;
        return true;
    }

private:
    ChartView *m_view;
};
