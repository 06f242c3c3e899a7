#pragma once

#include <QMetaType>
#include <QVariantMap>
#include <QtGlobal>

#include <memory>

namespace Tvl::OrvixShared {

// What a driver's worker and its online widget tell each other. Copies share one
// payload map, so a sender must leave the map alone once the message is sent.
class DriverMessage
{
public:
    DriverMessage();
    explicit DriverMessage(qint32 type);
    DriverMessage(const DriverMessage &other) = default;
    DriverMessage &operator=(const DriverMessage &other) = default;
    virtual ~DriverMessage();

    // Type and sub type mean what each driver makes them mean.
    qint32 type() const { return m_type; }
    void setType(qint32 type) { m_type = type; }
    qint32 subType() const { return m_subType; }
    void setSubType(qint32 subType) { m_subType = subType; }

    QVariantMap &payload() { return *m_payload; }
    const QVariantMap &payload() const { return *m_payload; }

    // Under its full class name, for queued connections of either syntax.
    static void registerMetaType();

private:
    qint32 m_type = 0;
    qint32 m_subType = 0;
    std::shared_ptr<QVariantMap> m_payload;
};

} // namespace Tvl::OrvixShared

Q_DECLARE_METATYPE(Tvl::OrvixShared::DriverMessage)
