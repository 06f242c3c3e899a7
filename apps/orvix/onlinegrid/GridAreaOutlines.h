#pragma once

#include "math/PolyLine3D.h"

#include <QString>

#include <vector>

class GeoLocatorHandling;
class QComboBox;

namespace Tvl::Math {
class OrientedBox2D;
}

// The areas the grid dialogs offer besides the chart display: the outlines of the
// geo-locators with more than two points, in the order of their combo box.
class GridAreaOutlines
{
public:
    // Copies the outlines under the collection's lock and fills the box: "name (n pts)" with
    // the id as data, or the disabled single item "<none>" (data -1).
    void fill(QComboBox &box, GeoLocatorHandling &geoLocators);
    bool isEmpty() const { return m_outlines.empty(); }
    // Empty outside the list.
    Tvl::Math::PolyLine3D outlineAt(int index) const;

    // "Visible Chart Display" with the display's name, or "[Not Available]" without one.
    static QString chartViewText(const QString &displayName);
    // The box's corners as a closed outline; empty for a null box.
    static Tvl::Math::PolyLine3D chartOutline(const Tvl::Math::OrientedBox2D &box);
    // The combo box item whose data equals the value, else the first.
    static void selectByData(QComboBox &box, int value);

private:
    std::vector<Tvl::Math::PolyLine3D> m_outlines;
};
