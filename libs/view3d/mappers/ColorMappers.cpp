/*
 * Turns one attribute of an accepted point into a colour: height, distance, intensity and quality
 * go through the colour map, file, class and system ids through the colour table, and the point's
 * own colour is used directly. createColorMapper picks the mapper by colour mode and gives it the
 * settings before returning it. The height and intensity mappers take fixed limits from the grid
 * settings unless autoscaling is on; autoRange then tells the caller to supply the range through
 * setRange.
 */
#include "view3d/mappers/ColorMappers.h"

#include "view3d/mappers/ColorMapperFactory.h"

namespace Tvl::VTKWidgets {

bool ColorMapperZ::autoRange() const
{
    return m_props.AutoscaleColors;
}

void ColorMapperZ::setProperties(const Grid::ViewProperties &gvp,
    const View::GlobalPointVisibility &gpv, const View3DProperties &props,
    const Colors::ColorTable &table, const View::ColorMapCollection &colormaps)
{
    // Runs first, so that the fixed limits set below have the last word on the range. With a
    // margin of 0.01, limits of 10 and 20 are passed on as 9.99 and 20.01 and end as 9.98 and
    // 20.02.
    ColorMapperBase::setProperties(gvp, gpv, props, table, colormaps);
    // The limits are widened here and again by setRange.
    if (!props.AutoscaleColors)
        setRange(gvp.heightMin - m_rangeMargin, gvp.heightMax + m_rangeMargin);
}

uint32_t ColorMapperZ::acceptedColorOf(const sPointAttributes &point) const
{
    return lookup(point.z);
}

uint32_t ColorMapperXYDistance::acceptedColorOf(const sPointAttributes &point) const
{
    return lookup(double(point.horizontalDistance));
}

uint32_t ColorMapperFileID::acceptedColorOf(const sPointAttributes &point) const
{
    return tableColor(point.fileId);
}

bool ColorMapperIntensity::autoRange() const
{
    return m_props.AutoscaleColors;
}

void ColorMapperIntensity::setProperties(const Grid::ViewProperties &gvp,
    const View::GlobalPointVisibility &gpv, const View3DProperties &props,
    const Colors::ColorTable &table, const View::ColorMapCollection &colormaps)
{
    ColorMapperBase::setProperties(gvp, gpv, props, table, colormaps);
    // These limits are widened once, by setRange: 0 and 100 become -0.01 and 100.01 with a margin
    // of 0.01.
    if (!props.AutoscaleColors)
        setRange(gvp.intensityMin, gvp.intensityMax);
}

uint32_t ColorMapperIntensity::acceptedColorOf(const sPointAttributes &point) const
{
    return lookup(double(point.intensity));
}

uint32_t ColorMapperQuality::acceptedColorOf(const sPointAttributes &point) const
{
    return lookup(double(point.quality));
}

uint32_t ColorMapperPointColor::acceptedColorOf(const sPointAttributes &point) const
{
    // An rgb of 0 means that the point has no colour of its own; it is drawn opaque white.
    return point.rgb != 0 ? point.rgb : 0xFFFFFFFFu;
}

uint32_t ColorMapperClass::acceptedColorOf(const sPointAttributes &point) const
{
    return tableColor(point.classId);
}

uint32_t ColorMapperSystemID::acceptedColorOf(const sPointAttributes &point) const
{
    return tableColor(point.systemId);
}

IColorMapper *createColorMapper(const Grid::ViewProperties &gvp,
    const View::GlobalPointVisibility &gpv, const View3DProperties &props,
    const Colors::ColorTable &table, const View::ColorMapCollection &colormaps)
{
    ColorMapperBase *mapper = nullptr;
    switch (props.ColorMode) {
    case 0:
        mapper = new ColorMapperZ;
        break;
    case 1:
        mapper = new ColorMapperXYDistance;
        break;
    case 2:
        mapper = new ColorMapperFileID;
        break;
    case 3:
        mapper = new ColorMapperIntensity;
        break;
    case 4:
        mapper = new ColorMapperQuality;
        break;
    case 6:
        mapper = new ColorMapperClass;
        break;
    case 7:
        mapper = new ColorMapperSystemID;
        break;
    // Catches mode 5 and unknown modes, so mapper is not null after the switch.
    default:
        mapper = new ColorMapperPointColor;
        break;
    }
    // A virtual call: the height and intensity mappers add their fixed limits here.
    mapper->setProperties(gvp, gpv, props, table, colormaps);
    return mapper;
}

} // namespace Tvl::VTKWidgets
