#include "grid/view/SoundingThinner.h"

#include <cmath>

namespace Tvl::Grid {

SoundingThinner::SoundingThinner(
    int32_t mode, double spacing, double centreX, double centreY, int32_t blockSize)
    : m_mode(mode)
    , m_spacing(spacing)
    , m_left(centreX - spacing / 2.0)
    , m_bottom(centreY - spacing / 2.0)
    , m_cells(blockSize, sSounding())
{ }

int32_t SoundingThinner::columnOf(double x) const
{
    return static_cast<int32_t>(std::floor((x - m_left) / m_spacing));
}

int32_t SoundingThinner::rowOf(double y) const
{
    return static_cast<int32_t>(std::floor((y - m_bottom) / m_spacing));
}

void SoundingThinner::add(const sSounding &sounding)
{
    const int32_t column = columnOf(sounding.x);
    const int32_t row = rowOf(sounding.y);
    const sSounding *kept = m_cells.get(column, row);
    const bool replace = !kept || kept->id1 == 0 || (m_mode == 1 && sounding.z > kept->z)
        || (m_mode == 2 && sounding.z < kept->z);
    if (replace)
        m_cells.set(column, row, sounding);
}

void SoundingThinner::appendTo(SoundingList &list)
{
    m_cells.forEach([&list](size_t, int32_t, int32_t, sSounding &s) {
        if (s.id1 != 0)
            list.push_back(s);
        return true;
    });
}

} // namespace Tvl::Grid
