#pragma once

#include "data/raw/LaserPoint.h"
#include "data/raw/RawDataBase.h"
#include "util/TimeStamp.h"

#include <QByteArray>

#include <vector>

namespace Tvl::Data {

// One profile or packet of laser-scanner points.
class RawDataLaser : public RawDataBase
{
public:
    RawDataLaser() = default;
    RawDataLaser(qint32 sourceId, qint32 slot);
    ~RawDataLaser() override;

    qint32 getKind() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    // Span of the points' times minus the offset; (0, 0) without points.
    std::pair<double, double> getTimeRange(double offset) const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    qint32 assignSystem(const RawDataRouting &routing) override;
    QStringList toStringList() const override;

    // Compact little-endian packet of the item and its points.
    bool toByteArray(QByteArray &bytes) const;
    // False for a packet too short for its header or its points; the item is cleared first.
    bool fromByteArray(const QByteArray &bytes);

    qint32 laserFlags() const { return m_laserFlags; }
    void setLaserFlags(qint32 flags) { m_laserFlags = flags; }
    bool laserFlag0() const { return (m_laserFlags & 1) != 0; }
    void setLaserFlag0(bool on) { m_laserFlags = on ? (m_laserFlags | 1) : (m_laserFlags & ~1); }
    quint8 polar() const { return m_polar; }
    void setPolar(quint8 polar) { m_polar = polar; }
    bool isPolar() const { return m_polar == 1; }
    qint32 pingNumber() const { return m_pingNumber; }
    void setPingNumber(qint32 number) { m_pingNumber = number; }

    std::vector<LaserPoint> &points() { return m_points; }
    const std::vector<LaserPoint> &points() const { return m_points; }

    // 1..n: that point; -1: the middle point; -2: the last point before the beam angle
    // changes side; null for other references or an item without points.
    LaserPoint *findPoint(qint32 pointRef);
    const LaserPoint *findPoint(qint32 pointRef) const;

    // Keeps the points whose range lies within [minRange, maxRange].
    void removePointsOutsideRange(double minRange, double maxRange);

    // Range of a point: c when polar, otherwise the length of the offset.
    double pointRange(const LaserPoint &point) const;

private:
    qint32 m_laserFlags = 0;
    quint8 m_polar = 1;
    qint32 m_pingNumber = 0;
    std::vector<LaserPoint> m_points;
};

} // namespace Tvl::Data
