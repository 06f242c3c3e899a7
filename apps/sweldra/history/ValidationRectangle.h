#pragma once

#include "math/OrientedBox2D.h"
#include "math/Rect2D.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// One tile of the validation set: a copy of the inspection area placed on the project grid, with
// when it was loaded, edited and accepted. A tile is accepted exactly when its accept time is set.
class ValidationRectangle
{
public:
    ValidationRectangle() = default;

    // " [col, row]", with ", split" before the bracket for a piece of a split tile.
    QString label() const;
    bool isAccepted() const { return !m_acceptTime.isNull(); }
    void accept();
    void markEdited();
    // Times and edit count back to none; statistics, indexes and area stay.
    void reset();

    const QDateTime &loadTime() const { return m_loadTime; }
    void setLoadTime(const QDateTime &time) { m_loadTime = time; }
    const QDateTime &editTime() const { return m_editTime; }
    void setEditTime(const QDateTime &time) { m_editTime = time; }
    const QDateTime &acceptTime() const { return m_acceptTime; }
    void setAcceptTime(const QDateTime &time) { m_acceptTime = time; }
    int32_t editCount() const { return m_editCount; }
    void setEditCount(int32_t count) { m_editCount = count; }
    int32_t pointCount() const { return m_pointCount; }
    void setPointCount(int32_t count) { m_pointCount = count; }
    double meanHeight() const { return m_meanHeight; }
    void setMeanHeight(double height) { m_meanHeight = height; }
    const Tvl::Math::Rect2D &bounds() const { return m_bounds; }
    int32_t col() const { return m_col; }
    int32_t row() const { return m_row; }
    void setGridIndex(int32_t col, int32_t row);
    int32_t splitIndex() const { return m_splitIndex; }
    void setSplitIndex(int32_t index) { m_splitIndex = index; }
    const Tvl::Math::OrientedBox2D &area() const { return m_area; }
    // Also the bounds, around the area's corners.
    void setArea(const Tvl::Math::OrientedBox2D &area);

    bool operator==(const ValidationRectangle &other) const;
    bool operator!=(const ValidationRectangle &other) const { return !(*this == other); }

private:
    QDateTime m_loadTime;
    QDateTime m_editTime;
    QDateTime m_acceptTime;
    int32_t m_editCount = 0;
    int32_t m_pointCount = 0;
    double m_meanHeight = 0.0;
    Tvl::Math::Rect2D m_bounds;
    int32_t m_col = 0;
    int32_t m_row = 0;
    int32_t m_splitIndex = -1;
    Tvl::Math::OrientedBox2D m_area;
};
