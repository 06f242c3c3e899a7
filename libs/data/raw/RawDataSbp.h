#pragma once

#include "data/raw/RawDataBase.h"
#include "util/TimeStamp.h"

#include <utility>
#include <vector>

namespace Tvl::Data {

// One single-beam or sub-bottom trace: the echo samples of a ping.
class RawDataSbp : public RawDataBase
{
public:
    RawDataSbp() = default;
    RawDataSbp(qint32 sourceId, qint32 slot);
    ~RawDataSbp() override;

    qint32 getKind() const override;
    // Traces have no stream form.
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    qint32 assignSystem(const RawDataRouting &routing) override;
    QStringList toStringList() const override;

    // (smallest, largest) sample; (0, 0) without samples.
    std::pair<float, float> sampleRange() const;
    // 0 without samples.
    double meanSample() const;
    // Bytes per sample of the device's sample format (2 for an unknown code).
    qint32 sampleWidth() const;
    // False for the signed sample formats.
    bool isUnipolar() const;

    quint32 pingNumber() const { return m_pingNumber; }
    void setPingNumber(quint32 number) { m_pingNumber = number; }
    double txFrequency() const { return m_txFrequency; }
    void setTxFrequency(double hertz) { m_txFrequency = hertz; }
    qint32 sampleFormat() const { return m_sampleFormat; }
    void setSampleFormat(qint32 code) { m_sampleFormat = code; }
    double soundVelocity() const { return m_soundVelocity; }
    void setSoundVelocity(double metresPerSecond) { m_soundVelocity = metresPerSecond; }
    double sampleFrequency() const { return m_sampleFrequency; }
    void setSampleFrequency(double hertz) { m_sampleFrequency = hertz; }
    qint32 startSample() const { return m_startSample; }
    void setStartSample(qint32 index) { m_startSample = index; }
    qint32 bottomSample() const { return m_bottomSample; }
    void setBottomSample(qint32 index) { m_bottomSample = index; }
    quint8 traceByte() const { return m_traceByte; }
    void setTraceByte(quint8 value) { m_traceByte = value; }

    std::vector<float> &samples() { return m_samples; }
    const std::vector<float> &samples() const { return m_samples; }

private:
    quint32 m_pingNumber = 0;
    double m_txFrequency = 0.0;
    qint32 m_sampleFormat = 0;
    double m_soundVelocity = 0.0;
    double m_sampleFrequency = 0.0;
    qint32 m_startSample = 0;
    qint32 m_bottomSample = 0;
    quint8 m_traceByte = 0;
    std::vector<float> m_samples;
};

} // namespace Tvl::Data
