#pragma once

#include "grid/view/ViewProperties.h"
#include "view/GlobalPointVisibility.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/mappers/IColorMapper.h"
#include "view3d/view/View3DProperties.h"

#include <memory>

namespace Tvl::View {
class ColorMapBuffer;
class ColorMapCollection;
}

namespace Tvl::VTKWidgets {

// What all colour mappers share: the settings, the sampled colour map, the colour table and
// the value range; points with a rejection flag take the rejection colour.
class ColorMapperBase : public IColorMapper
{
public:
    ColorMapperBase();
    ColorMapperBase(const ColorMapperBase &other);
    ~ColorMapperBase() override;

    int kind() const override;
    bool autoRange() const override;
    // Widened by the margin; a reversed pair is swapped after that.
    void setRange(double min, double max) override;
    uint32_t colorOf(const sPointAttributes &point) const override;
    bool isVisible(uint8_t flag, uint8_t classId) const override;

    virtual void setProperties(const Grid::ViewProperties &gvp,
        const View::GlobalPointVisibility &gpv, const View3DProperties &props,
        const Colors::ColorTable &table, const View::ColorMapCollection &colormaps);
    // Grid attribute whose colour map is used; 0 would be the grid's active attribute.
    virtual int colorMapAttribute() const;

    double rangeMin() const { return m_rangeMin; }
    double rangeMax() const { return m_rangeMax; }
    double rangeMargin() const { return m_rangeMargin; }

protected:
    // Colour of an accepted point.
    virtual uint32_t acceptedColorOf(const sPointAttributes &point) const = 0;
    uint32_t lookup(double value) const;
    uint32_t tableColor(uint32_t id) const;

    double m_rangeMargin = 0.01;
    Grid::ViewProperties m_gvp;
    View::GlobalPointVisibility m_gpv;
    View3DProperties m_props;
    std::shared_ptr<const View::ColorMapBuffer> m_colorBuffer;
    Colors::ColorTable m_table;
    double m_rangeMin = 0.0 - 0.01;
    double m_rangeMax = 255.0 + 0.01;
    uint32_t m_rejectionColor = 0xFFFF0000u;
};

} // namespace Tvl::VTKWidgets
