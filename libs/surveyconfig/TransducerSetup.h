#pragma once

#include "math/Point3D.h"
#include "surveyconfig/ConfigBase.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace Tvl::SurveyConfig {

// Mounting of a transmitter or receiver, degrees.
struct sMountingAngles
{
    double pitch = 0.0;
    double roll = 0.0;
    double heading = 0.0;
    // Completes the value; copied and compared with the angles.
    int32_t extra = 0;

    bool operator==(const sMountingAngles &other) const
    {
        return pitch == other.pitch && roll == other.roll && heading == other.heading
            && extra == other.extra;
    }
    bool operator!=(const sMountingAngles &other) const { return !(*this == other); }
};

enum eTransducerConfiguration : int32_t
{
    TransducerUnknown = 0,
    CombinedTxRx = 1,
    SeparateTxRx = 2,
    // Two units mounted with the same angles.
    SeparateTxRxAligned = 3
};

// How one acoustic or scanner head is mounted: arrangement, slot, the
// mounting angles and lever-arm locations of transmitter and receiver.
class TransducerSetup : public ConfigBase
{
public:
    TransducerSetup() = default;
    TransducerSetup(const TransducerSetup &) = default;
    TransducerSetup &operator=(const TransducerSetup &) = default;
    TransducerSetup(TransducerSetup &&) = default;
    TransducerSetup &operator=(TransducerSetup &&) = default;
    ~TransducerSetup() override;

    int32_t getConfiguration() const { return m_configuration; }
    void setConfiguration(int32_t configuration) { m_configuration = configuration; }
    int32_t getSlotId() const { return m_slotId; }
    void setSlotId(int32_t slotId) { m_slotId = slotId; }

    int32_t getTxOffsetId() const { return m_txOffsetId; }
    void setTxOffsetId(int32_t id) { m_txOffsetId = id; }
    int32_t getRxOffsetId() const { return m_rxOffsetId; }
    void setRxOffsetId(int32_t id) { m_rxOffsetId = id; }
    // Both transmitter and receiver at one location.
    void setOffsetId(int32_t id);

    const sMountingAngles &getTxMounting() const { return m_txMounting; }
    void setTxMounting(const sMountingAngles &mounting) { m_txMounting = mounting; }
    const sMountingAngles &getRxMounting() const { return m_rxMounting; }
    void setRxMounting(const sMountingAngles &mounting) { m_rxMounting = mounting; }

    // Pitch and heading of the transmitter, roll of the receiver.
    sMountingAngles getMountingAngles() const;
    // Both mountings take the whole value when transmitter and receiver share
    // a location or are mounted aligned; otherwise only the transmitter's pitch
    // and heading and the receiver's roll change.
    void setMountingAngles(const sMountingAngles &angles);
    bool isTxRxAligned() const;
    // The receiver faces backwards: its heading lies strictly between 135 and 225.
    bool isRxHeadingReversed() const;

    // Fixed array geometry of the head; set by the multibeam system from its
    // model and not stored in the file.
    bool getRotateSeparately() const { return m_rotateSeparately; }
    void setRotateSeparately(bool rotate) { m_rotateSeparately = rotate; }
    const QVector<Math::Point3D> &getHeadPoints() const { return m_headPoints; }
    void setHeadPoints(const QVector<Math::Point3D> &points) { m_headPoints = points; }
    const Math::Point3D &getHeadVector() const { return m_headVector; }
    void setHeadVector(const Math::Point3D &vector) { m_headVector = vector; }

    // Slot, id, name, mountings and offset ids; the other's configuration,
    // enabled flag and geometry stay.
    void copySettingsTo(TransducerSetup &other) const;

    static QString configurationToString(int32_t configuration);
    // 0 for a text outside the three named arrangements.
    static int32_t configurationFromString(const QString &text);

    // The enabled flag takes no part.
    bool operator==(const TransducerSetup &other) const;
    bool operator!=(const TransducerSetup &other) const { return !(*this == other); }

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    bool readXml(QXmlStreamReader &reader) override;

private:
    int32_t m_configuration = TransducerUnknown;
    int32_t m_slotId = 0;
    sMountingAngles m_txMounting;
    sMountingAngles m_rxMounting;
    bool m_rotateSeparately = false;
    QVector<Math::Point3D> m_headPoints { Math::Point3D() };
    Math::Point3D m_headVector;
    int32_t m_txOffsetId = 0;
    int32_t m_rxOffsetId = 0;
};

} // namespace Tvl::SurveyConfig
