#pragma once

#include "math/OrientedBox2D.h"
#include "math/PlotXY.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"

#include <QMetaType>
#include <QPointF>

#include <cstdint>

class QSettings;

namespace Tvl::Util {

// The rectangle of any heading whose points are loaded for inspection, and
// the one narrow slice of it that the slice view shows. Slices are stacked
// along the area's length (orientation 0) or its width (rotated); slice 0 is
// at the back end. A plain value: the views get copies through queued signals.
class InspectionArea
{
public:
    InspectionArea();

    bool operator==(const InspectionArea &other) const;
    bool operator!=(const InspectionArea &other) const { return !(*this == other); }
    bool sliceEquals(const InspectionArea &other) const;
    bool areaEquals(const InspectionArea &other) const;

    // The centre is not restored: a loaded area is hidden at (0, 0).
    void loadSettings(QSettings &settings);
    void saveSettings(QSettings &settings) const;

    // Area geometry. Moving or setting the area shows it; reset hides it.
    void moveTo(double x, double y);
    void moveTo(const Tvl::Math::Point3D &point);
    void reset();
    void setSize(double width, double length);
    void setHeading(double heading);
    // snapToSpan rounds both sides to the slice span; centreSlice picks the
    // middle slice. The heading is left as it is.
    void setArea(double centreX, double centreY, double width, double length, bool snapToSpan,
        bool centreSlice);

    bool isShown() const { return m_shown; }
    double width() const { return m_area.width(); }
    double length() const { return m_area.length(); }
    double heading() const { return m_area.heading(); }
    QPointF centre() const;
    double centreX() const { return m_area.center().x; }
    double centreY() const { return m_area.center().y; }
    bool autoAzimuth() const { return m_autoAzimuth; }
    void setAutoAzimuth(bool on) { m_autoAzimuth = on; }
    uint32_t maxPointCount() const { return m_maxPointCount; }
    void setMaxPointCount(uint32_t count) { m_maxPointCount = count; }
    bool areaContains(double x, double y) const { return m_area.contains(x, y); }
    const Tvl::Math::OrientedBox2D &area() const { return m_area; }
    Tvl::Math::PolyLine3D areaOutline() const { return m_area.toPolyLine(); }
    Tvl::Math::PlotXY areaOutlineXY(bool closed) const;

    // Slice settings.
    int32_t sliceCount() const;
    int32_t sliceIndex() const { return m_sliceIndex; }
    double sliceSpan() const { return m_sliceSpan; }
    int32_t sliceOrientation() const { return m_sliceOrientation; }
    bool isSliceRotated() const { return m_sliceOrientation == 1; }
    bool expandFull() const { return m_expandFull; }
    // Out of range leaves the index as it is.
    void setSliceIndex(int32_t index);
    void setSliceOrientation(int32_t orientation);
    void setExpandFull(bool on);
    // Keeps the slice at the same relative position; false, nothing changed,
    // for the same span or a refused grow or shrink.
    bool setSliceSpan(double span);
    bool doubleSliceSpan() { return setSliceSpan(m_sliceSpan * 2.0); }
    bool halveSliceSpan() { return setSliceSpan(m_sliceSpan * 0.5); }
    bool canIncreaseSliceSpan() const { return steppingDimension() > m_sliceSpan; }
    bool canDecreaseSliceSpan() const { return m_sliceSpan > 0.1; }
    // The slice under the position; false outside the area or on the current slice.
    bool moveSliceTo(double x, double y);
    bool stepSliceForward(int32_t count);
    void lastSlice();

    // Stepping as seen on the chart, where east is right.
    bool moveSliceRight();
    bool moveSliceLeft();
    bool moveSliceFarRight();
    bool moveSliceFarLeft();
    bool isSliceAtFarRight() const;
    bool isSliceAtFarLeft() const;
    bool isSliceDirectionEastward() const;

    // Slice geometry.
    const Tvl::Math::OrientedBox2D &slice() const { return m_slice; }
    Tvl::Math::PolyLine3D sliceOutline() const { return m_slice.toPolyLine(); }
    Tvl::Math::PlotXY sliceOutlineXY(bool closed) const;
    double sliceCentreX() const { return m_slice.center().x; }
    double sliceCentreY() const { return m_slice.center().y; }
    bool sliceContains(double x, double y) const { return m_slice.contains(x, y); }
    double sliceHeading() const;
    // Across the slice through its centre: the horizontal axis of the slice view.
    Tvl::Math::PolyLine3D sliceProfileLine() const;
    // Positive distances lie right of the slice heading.
    Tvl::Math::Point3D pointAtProfileDistance(double distance) const;

private:
    bool rotated() const { return m_sliceOrientation != 0; }
    double steppingDimension() const;
    double steppingDirection() const;
    int32_t countForSpan(double span) const;
    Tvl::Math::Point3D backPoint() const;
    bool stepSliceBack();
    void firstSlice();
    void updateSlice();

    bool m_shown = false;
    bool m_autoAzimuth = true;
    uint32_t m_maxPointCount = 4000000;
    Tvl::Math::OrientedBox2D m_area;
    bool m_expandFull = false;
    double m_sliceSpan = 1.0;
    int32_t m_sliceIndex = 50;
    int32_t m_sliceOrientation = 0;
    Tvl::Math::OrientedBox2D m_slice;
};

} // namespace Tvl::Util

Q_DECLARE_METATYPE(Tvl::Util::InspectionArea)
