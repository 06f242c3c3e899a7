/*
 * Computes packed point colours from view settings, a colour map and a colour table.
 * setProperties() copies the settings and builds the colour buffer, and setRange() stores the
 * limits; lookup() depends on both. For each point, colorOf() deals with rejected points itself
 * and leaves the others to acceptedColorOf().
 */
#include "view3d/mappers/ColorMapperBase.h"

#include "view/colormaps/ColorMap.h"
#include "view/colormaps/ColorMapBuffer.h"
#include "view/colormaps/ColorMapCollection.h"

#include <cmath>
#include <utility>

namespace Tvl::VTKWidgets {

ColorMapperBase::ColorMapperBase() = default;

ColorMapperBase::ColorMapperBase(const ColorMapperBase &other) = default;

ColorMapperBase::~ColorMapperBase() = default;

int ColorMapperBase::kind() const
{
    return m_props.ColorMode;
}

bool ColorMapperBase::autoRange() const
{
    return false;
}

void ColorMapperBase::setRange(double min, double max)
{
    m_rangeMin = min - m_rangeMargin;
    m_rangeMax = max + m_rangeMargin;
    // Accepts limits given in reverse order, so that lookup() scales upwards.
    if (m_rangeMin > m_rangeMax)
        std::swap(m_rangeMin, m_rangeMax);
}

uint32_t ColorMapperBase::colorOf(const sPointAttributes &point) const
{
    if (point.flag != 0)
        return m_rejectionColor;
    return acceptedColorOf(point);
}

bool ColorMapperBase::isVisible(uint8_t flag, uint8_t classId) const
{
    const std::vector<bool> &classes = m_gpv.classVisible;
    // A class id beyond the list counts as shown, so an empty list hides no class.
    const bool shownByClass = classId >= classes.size() || classes[classId];
    return shownByClass
        && (flag == 0 || (m_props.ShowDisabledPoints && m_gpv.isRejectionShown(flag)));
}

void ColorMapperBase::setProperties(const Grid::ViewProperties &gvp,
    const View::GlobalPointVisibility &gpv, const View3DProperties &props,
    const Colors::ColorTable &table, const View::ColorMapCollection &colormaps)
{
    m_gvp = gvp;
    m_gpv = gpv;
    m_props = props;
    // Drops the colour's own alpha and makes it opaque, with red in bits 16 to 23.
    m_rejectionColor = 0xFF000000u | (props.RejectionColor.rgb() & 0x00FFFFFFu);
    m_table = table;
    int attribute = colorMapAttribute();
    // Attribute 0 stands for the one active in the view.
    if (attribute == 0)
        attribute = gvp.activeAttribute;
    const Grid::AttributeColorMap &entry = gvp.colorMaps.forAttribute(attribute);
    const View::ColorMap *map = colormaps.findColorMap(entry.mapName);
    // Used when the collection has no map of that name, so a buffer is still requested.
    const View::ColorMap fallback;
    m_colorBuffer = (map ? *map : fallback)
                        .createBuffer(entry.underflowColor, entry.overflowColor, entry.inverted, -1);
}

int ColorMapperBase::colorMapAttribute() const
{
    return 1;
}

uint32_t ColorMapperBase::lookup(double value) const
{
    if (!m_colorBuffer || m_colorBuffer->table.empty())
        return 0xFF000000u;
    const auto &colors = m_colorBuffer->table;
    const double n = double(colors.size());
    if (std::isnan(value))
        return m_colorBuffer->underflow;
    const double scaled = (value - m_rangeMin) * (n - 1.0) / (m_rangeMax - m_rangeMin);
    // With 5 colours and a range of 0 to 8, value 4 gives 2.0 and colour 2, -1 gives -0.5 and
    // colour 0, and -2 gives -1.0 and underflow. The negated test also catches the NaN from 0/0
    // when the range has no width.
    if (!(scaled > -1.0)) // truncation toward zero keeps (-1, 0) at colour 0
        return m_colorBuffer->underflow;
    // In the same example 9 gives 4.5 and still the last colour, while 10 gives 5.0 and overflow.
    if (scaled >= n)
        return m_colorBuffer->overflow;
    return colors[std::size_t(scaled)];
}

// Ids beyond the table wrap round: with 37 colours, id 37 gets colour 0 again.
uint32_t ColorMapperBase::tableColor(uint32_t id) const
{
    // The table is never empty: the default one has 37 colours.
    const uint32_t packed = m_table.packedColors[id % uint32_t(m_table.count)];
    // Swaps red and blue, since the table keeps red in the lowest byte: 0xFFF020A0 becomes
    // 0xFFA020F0.
    return 0xFF000000u | ((packed & 0xFFu) << 16) | (packed & 0xFF00u) | ((packed >> 16) & 0xFFu);
}

} // namespace Tvl::VTKWidgets
