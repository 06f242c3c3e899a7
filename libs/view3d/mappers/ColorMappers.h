/*
 * Declares mappers that differ in the point attribute they turn into a colour and in who supplies
 * the value range. The shared base keeps the settings, and acceptedColorOf is the hook through
 * which each class colours a point that is not rejected. Each class also defines clone, because
 * the parallel workers hold just the interface and need a copy of the concrete type. A further
 * mapper needs both overrides and its own case in createColorMapper.
 */
#pragma once

#include "view3d/mappers/ColorMapperBase.h"

// The eight colour mappers, one per colour mode of the 3-D views.
namespace Tvl::VTKWidgets {

class ColorMapperZ : public ColorMapperBase
{
public:
    IColorMapper *clone() const override { return new ColorMapperZ(*this); }
    // True while autoscaling is on. Otherwise the limits from setProperties stand, and a caller
    // that respects the answer does not overwrite them.
    bool autoRange() const override;
    void setProperties(const Grid::ViewProperties &gvp, const View::GlobalPointVisibility &gpv,
        const View3DProperties &props, const Colors::ColorTable &table,
        const View::ColorMapCollection &colormaps) override;

protected:
    uint32_t acceptedColorOf(const sPointAttributes &point) const override;
};

class ColorMapperXYDistance : public ColorMapperBase
{
public:
    IColorMapper *clone() const override { return new ColorMapperXYDistance(*this); }
    // Does not depend on AutoscaleColors: the caller supplies the range of the shown distances in
    // either case.
    bool autoRange() const override { return true; }

protected:
    uint32_t acceptedColorOf(const sPointAttributes &point) const override;
};

// The id selects an entry of the colour table, so the value range has no part in the colour.
class ColorMapperFileID : public ColorMapperBase
{
public:
    IColorMapper *clone() const override { return new ColorMapperFileID(*this); }

protected:
    uint32_t acceptedColorOf(const sPointAttributes &point) const override;
};

class ColorMapperIntensity : public ColorMapperBase
{
public:
    IColorMapper *clone() const override { return new ColorMapperIntensity(*this); }
    bool autoRange() const override;
    void setProperties(const Grid::ViewProperties &gvp, const View::GlobalPointVisibility &gpv,
        const View3DProperties &props, const Colors::ColorTable &table,
        const View::ColorMapCollection &colormaps) override;
    // Names a fixed grid attribute, so the choice of colour map does not follow the grid's active
    // attribute.
    int colorMapAttribute() const override { return 12; }

protected:
    uint32_t acceptedColorOf(const sPointAttributes &point) const override;
};

class ColorMapperQuality : public ColorMapperBase
{
public:
    IColorMapper *clone() const override { return new ColorMapperQuality(*this); }
    // As for the distance, the range is expected from the caller whatever the autoscale setting.
    bool autoRange() const override { return true; }

protected:
    uint32_t acceptedColorOf(const sPointAttributes &point) const override;
};

class ColorMapperPointColor : public ColorMapperBase
{
public:
    IColorMapper *clone() const override { return new ColorMapperPointColor(*this); }

protected:
    uint32_t acceptedColorOf(const sPointAttributes &point) const override;
};

class ColorMapperClass : public ColorMapperBase
{
public:
    IColorMapper *clone() const override { return new ColorMapperClass(*this); }

protected:
    uint32_t acceptedColorOf(const sPointAttributes &point) const override;
};

class ColorMapperSystemID : public ColorMapperBase
{
public:
    IColorMapper *clone() const override { return new ColorMapperSystemID(*this); }

protected:
    uint32_t acceptedColorOf(const sPointAttributes &point) const override;
};

} // namespace Tvl::VTKWidgets
