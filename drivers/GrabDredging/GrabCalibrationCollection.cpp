#include "GrabCalibrationCollection.h"

namespace {

QString prefixOf(int i)
{
    return QStringLiteral("C") + QString::number(i);
}

} // namespace

const GrabCalibration *GrabCalibrationCollection::find(const QString &grabName) const
{
    const auto it = m_calibrations.constFind(grabName);
    return it == m_calibrations.cend() ? nullptr : &it.value();
}

GrabCalibration *GrabCalibrationCollection::getOrCreate(const QString &grabName)
{
    if (grabName.isEmpty()) {
        return nullptr;
    }
    auto it = m_calibrations.find(grabName);
    if (it == m_calibrations.end()) {
        GrabCalibration calibration;
        calibration.grabName = grabName;
        it = m_calibrations.insert(grabName, calibration);
    }
    return &it.value();
}

QVariantMap GrabCalibrationCollection::toMap() const
{
    QVariantMap map;
    int i = 0;
    for (const GrabCalibration &calibration : m_calibrations) {
        // A nameless entry would end the reading of every one after it.
        if (calibration.grabName.isEmpty()) {
            continue;
        }
        const QString prefix = prefixOf(++i);
        map.insert(prefix + QStringLiteral("_GrabName"), calibration.grabName);
        calibration.closed.writeTo(map, prefix + QStringLiteral("_CalClosed_"));
        calibration.open.writeTo(map, prefix + QStringLiteral("_CalOpen_"));
    }
    return map;
}

bool GrabCalibrationCollection::fromMap(const QVariantMap &map)
{
    m_calibrations.clear();
    for (int i = 1;; ++i) {
        const QString prefix = prefixOf(i);
        GrabCalibration calibration;
        calibration.closed.readFrom(map, prefix + QStringLiteral("_CalClosed_"));
        calibration.open.readFrom(map, prefix + QStringLiteral("_CalOpen_"));
        calibration.grabName = map.value(prefix + QStringLiteral("_GrabName")).toString();
        if (calibration.grabName.isEmpty()) {
            break;
        }
        m_calibrations.insert(calibration.grabName, calibration);
    }
    return !m_calibrations.isEmpty();
}
