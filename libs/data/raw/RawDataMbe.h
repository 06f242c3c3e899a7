#pragma once

#include "data/raw/MbeBeam.h"
#include "data/raw/RawDataBase.h"
#include "util/TimeStamp.h"

#include <vector>

namespace Tvl::Data {

// One multibeam ping as the sonar delivered it: the ping header and its beams.
class RawDataMbe : public RawDataBase
{
public:
    RawDataMbe() = default;
    RawDataMbe(qint32 sourceId, qint32 slot);
    ~RawDataMbe() override;

    qint32 getKind() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    // Span of all beams' transmissions and receptions, each minus the offset; (0, 0) without beams.
    std::pair<double, double> getTimeRange(double offset) const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    qint32 assignSystem(const RawDataRouting &routing) override;
    QStringList toStringList() const override;

    qint32 pingFlags() const { return m_pingFlags; }
    void setPingFlags(qint32 flags) { m_pingFlags = flags; }
    void setPingFlag4(bool on) { setPingFlagBit(4, on); }
    void setPingFlag5(bool on) { setPingFlagBit(5, on); }
    void setPingFlag6(bool on) { setPingFlagBit(6, on); }
    void setPingFlag7(bool on) { setPingFlagBit(7, on); }
    void setPingFlag8(bool on) { setPingFlagBit(8, on); }
    void setPingFlag9(bool on) { setPingFlagBit(9, on); }
    bool pingFlag4() const { return pingFlagBit(4); }
    bool pingFlag5() const { return pingFlagBit(5); }
    bool pingFlag6() const { return pingFlagBit(6); }
    bool pingFlag7() const { return pingFlagBit(7); }
    bool pingFlag8() const { return pingFlagBit(8); }
    bool pingFlag9() const { return pingFlagBit(9); }

    double soundVelocity() const { return m_soundVelocity; }
    void setSoundVelocity(double metresPerSecond) { m_soundVelocity = metresPerSecond; }
    quint32 pingNumber() const { return m_pingNumber; }
    void setPingNumber(quint32 number) { m_pingNumber = number; }
    qint32 txFrequency() const { return m_txFrequency; }
    void setTxFrequency(qint32 hertz) { m_txFrequency = hertz; }
    double pulseWidth() const { return m_pulseWidth; }
    void setPulseWidth(double seconds) { m_pulseWidth = seconds; }
    double txBeamWidth() const { return m_txBeamWidth; }
    void setTxBeamWidth(double degrees) { m_txBeamWidth = degrees; }
    double rxBeamWidth() const { return m_rxBeamWidth; }
    void setRxBeamWidth(double degrees) { m_rxBeamWidth = degrees; }
    qint32 pingCode() const { return m_pingCode; }
    void setPingCode(qint32 code) { m_pingCode = code; }

    std::vector<MbeBeam> &beams() { return m_beams; }
    const std::vector<MbeBeam> &beams() const { return m_beams; }

    // beamRef >= 1: that beam (the last when beyond the count); -1 the middle beam;
    // -2 the nadir beam; null for other values or a ping without beams.
    MbeBeam *findBeam(qint32 beamRef);
    const MbeBeam *findBeam(qint32 beamRef) const;

    // Joins a ping delivered in parts: the other's beams are numbered on from the last beam.
    void appendBeams(const RawDataMbe &other);

private:
    void setPingFlagBit(int bit, bool on);
    bool pingFlagBit(int bit) const;

    qint32 m_pingFlags = 0;
    double m_soundVelocity = 0.0;
    quint32 m_pingNumber = 0;
    qint32 m_txFrequency = 0;
    double m_pulseWidth = 0.0;
    double m_txBeamWidth = 0.0;
    double m_rxBeamWidth = 0.0;
    qint32 m_pingCode = 1;
    std::vector<MbeBeam> m_beams;
};

} // namespace Tvl::Data
