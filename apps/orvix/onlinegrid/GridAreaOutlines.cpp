/*
 * Pairs a combo box of geo-locators with their outlines, so that a box index leads straight to a
 * polygon. fill has to run before outlineAt gives anything but an empty line, and again when the
 * collection has changed, since the outlines are copies.
 */
#include "onlinegrid/GridAreaOutlines.h"

#include "lineplanning/GeoLocatorHandling.h"
#include "math/OrientedBox2D.h"
#include "planning/geolocators/GeoLocCollection.h"

#include <QComboBox>

void GridAreaOutlines::fill(QComboBox &box, GeoLocatorHandling &geoLocators)
{
    m_outlines.clear();
    box.clear();
    Tvl::GL::GLCollectionWrapper *wrapper = geoLocators.collectionWrapper();
    // The collection is copied so that the lock can be released before the box is filled.
    const Tvl::GL::GeoLocCollection collection = *wrapper->lockCollection(false);
    wrapper->unlockQuietly();
    for (const Tvl::GL::GeoLocator &item : collection.items()) {
        const int points = int(item.shape().count());
        if (points <= 2) {
            continue;
        }
        // Item and outline are added as a pair and skipped as a pair, which keeps both indexes
        // equal.
        box.addItem(QStringLiteral("%1 (%2 pts)").arg(item.description()).arg(points), item.id());
        m_outlines.push_back(item.shape());
    }
    box.setEnabled(!m_outlines.empty());
    if (m_outlines.empty()) {
        box.addItem(QStringLiteral("<none>"), -1);
    }
}

Tvl::Math::PolyLine3D GridAreaOutlines::outlineAt(int index) const
{
    if (index < 0 || index >= int(m_outlines.size())) {
        return Tvl::Math::PolyLine3D();
    }
    return m_outlines[size_t(index)];
}

QString GridAreaOutlines::chartViewText(const QString &displayName)
{
    return QStringLiteral("Visible Chart Display")
        + (displayName.isEmpty() ? QStringLiteral(" [Not Available]")
                                 : QStringLiteral(" [%1]").arg(displayName));
}

Tvl::Math::PolyLine3D GridAreaOutlines::chartOutline(const Tvl::Math::OrientedBox2D &box)
{
    return box.isNull() ? Tvl::Math::PolyLine3D() : box.toPolyLine();
}

void GridAreaOutlines::selectByData(QComboBox &box, int value)
{
    // findData gives -1 for a value not found.
    const int index = box.findData(value);
    box.setCurrentIndex(index >= 0 ? index : 0);
}
