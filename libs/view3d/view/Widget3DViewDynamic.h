#pragma once

#include "view3d/view/Widget3DView.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace Tvl::VTKWidgets {

class TvlVtkObject;

// The 3-D view for data that keep coming: a rolling buffer of pings, each its own point set,
// dropped by age and total point count, beside a table of scene objects and a tracked point.
class Widget3DViewDynamic : public Widget3DView
{
    Q_OBJECT

public:
    explicit Widget3DViewDynamic(QWidget *parent = nullptr);
    ~Widget3DViewDynamic() override;

    // Seconds since 1970 UTC of the process clock; the system clock unless set.
    void setClock(std::function<double()> clock);

    void addPing(const Data::PingResult &ping);
    const Data::PingResult *lastPing() const;
    bool pruneBuffer();
    void setMaxAge(int seconds);
    void setMaxPoints(uint64_t count);
    int maxAge() const { return m_maxAge; }
    uint64_t maxPoints() const { return m_maxPoints; }
    uint64_t bufferedPoints() const { return m_bufferedPoints; }
    int pingCount() const { return int(m_pings.size()); }
    void clearPings();
    // (largest, largest) when no beam counts.
    std::pair<double, double> pingValueRange(int colorMode, bool skipRejected) const;
    // View coordinates.
    void setTrackingPoint(const Math::Point3D &point, bool zoomNow);
    const Math::Point3D &trackingPoint() const { return m_trackingPoint; }

    // Takes ownership; returns the object's id.
    int addObject(TvlVtkObject *object);
    std::shared_ptr<TvlVtkObject> findObject(int id) const;
    bool removeObject(int id);
    void removeAllObjects();
    std::vector<std::shared_ptr<TvlVtkObject>> objectsOfGroup(int group) const;
    std::vector<std::shared_ptr<TvlVtkObject>> takeObjectsOfGroup(int group);
    int objectCount() const { return int(m_objects.size()); }

public slots:
    void refreshColors(bool recompute) override;
    void zoomToData(int zoomMode) override;
    void updateScene(bool quick, int zoomMode) override;

private:
    struct PingEntry;

    void colorEntry(PingEntry &entry, bool recompute);
    void removeActors(const TvlVtkObject &object);

    uint64_t m_bufferedPoints = 0;
    uint64_t m_maxPoints = 2000000;
    std::list<std::unique_ptr<PingEntry>> m_pings;
    int m_maxAge = 600;
    std::vector<std::shared_ptr<TvlVtkObject>> m_objects;
    Math::Point3D m_trackingPoint {0.0, 0.0, 0.0};
    std::function<double()> m_clock;
};

} // namespace Tvl::VTKWidgets
