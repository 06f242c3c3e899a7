#pragma once

#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/LaserBeamCorrections.h"
#include "surveyconfig/systems/SystemObservations.h"

namespace Tvl::SurveyConfig {

// A laser scanner with one head and per-beam corrections. Its single "Laser"
// observation is rebuilt from the head and never stored.
class SystemLaser : public SystemObservations
{
public:
    SystemLaser();
    SystemLaser(const SystemLaser &) = default;
    SystemLaser &operator=(const SystemLaser &) = default;
    SystemLaser(SystemLaser &&) = default;
    SystemLaser &operator=(SystemLaser &&) = default;
    ~SystemLaser() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    bool equals(const SystemBase &other) const override;
    bool producesSoundings() const override;
    // The head's locations are remapped with the observations', so that the
    // next renumbering keeps the new ids.
    void remapOffsetIds(const QMap<int32_t, int32_t> &oldToNew) override;
    // The "Laser" observation takes the head's location and the system's
    // slot; the head takes the observation's id and name.
    void renumberObservations() override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    // The head is read from its own element, not from the angle elements.
    // Never refuses; off its element it changes nothing.
    bool readKindXml(QXmlStreamReader &reader) override;

    // Transmitter and receiver of the head.
    void setOffsetId(int32_t id);
    int32_t getOffsetId() const;

    // The head's transmitter angles, degrees.
    double getMountingRoll() const;
    double getMountingPitch() const;
    double getMountingHeading() const;
    void setMountingRoll(double degrees);
    void setMountingPitch(double degrees);
    void setMountingHeading(double degrees);
    void setMounting(double pitch, double roll, double heading);
    void setMountingAngles(const sMountingAngles &angles);

    const TransducerSetup &getHead() const { return m_head; }
    TransducerSetup &getHead() { return m_head; }
    const LaserBeamCorrections &getBeamCorrections() const { return m_corrections; }
    LaserBeamCorrections &getBeamCorrections() { return m_corrections; }
    bool importBeamCorrections(const QString &path);

private:
    TransducerSetup m_head;
    LaserBeamCorrections m_corrections;
};

} // namespace Tvl::SurveyConfig
