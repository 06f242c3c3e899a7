/*
 * Holds the state changes of one tile: accepting and editing stamp the current local time, and
 * reset goes back to null times, which also makes the tile not accepted.
 */
#include "history/ValidationRectangle.h"

// Column 3, row -2 gives " [3, -2]", and with split index 1 " [3, -2, 1]"; index -1 stands for an
// unsplit tile.
QString ValidationRectangle::label() const
{
    QString text = QStringLiteral(" [%1, %2").arg(m_col).arg(m_row);
    if (m_splitIndex != -1)
        text += QStringLiteral(", %1").arg(m_splitIndex);
    return text + QLatin1Char(']');
}

void ValidationRectangle::accept()
{
    m_acceptTime = QDateTime::currentDateTime();
}

void ValidationRectangle::markEdited()
{
    m_editTime = QDateTime::currentDateTime();
    ++m_editCount;
}

void ValidationRectangle::reset()
{
    m_loadTime = QDateTime();
    m_editTime = QDateTime();
    m_acceptTime = QDateTime();
    m_editCount = 0;
}

void ValidationRectangle::setGridIndex(int32_t col, int32_t row)
{
    m_col = col;
    m_row = row;
}

void ValidationRectangle::setArea(const Tvl::Math::OrientedBox2D &area)
{
    // The bounds are derived here and have no setter of their own, so they cannot drift from the
    // area.
    m_area = area;
    m_bounds = area.boundingRect();
}

bool ValidationRectangle::operator==(const ValidationRectangle &other) const
{
    return m_loadTime == other.m_loadTime && m_editTime == other.m_editTime
        && m_acceptTime == other.m_acceptTime && m_editCount == other.m_editCount
        && m_pointCount == other.m_pointCount && m_meanHeight == other.m_meanHeight
        && m_bounds == other.m_bounds && m_col == other.m_col && m_row == other.m_row
        && m_splitIndex == other.m_splitIndex && m_area == other.m_area;
}
