#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace Tvl::Data {
class RawDataMbe;
}

namespace Tvl::Util {
class ByteReader;
}

namespace Tvl::Decode {

// Reads the big-endian binary frames in which the multibeam soundings arrive: checks the
// frame header, indexes the sub-records and keeps the per-beam arrays of the last
// multibeam frame, from which it fills one ping per half of the beams.
class SeabeamParser
{
public:
    static constexpr qint32 multibeamFrame = 6;
    // Sonar model whose frames carry no usable tilt angles.
    static constexpr qint32 modelWithoutTilt = 1000;
    static constexpr double defaultSoundVelocity = 1500.0;

    explicit SeabeamParser(qint32 model);
    virtual ~SeabeamParser();

    // 6 when a complete multibeam frame was read, else 0.
    qint32 parse(const char *bytes, qint64 size);
    // One ping from the last parsed frame: the first or the second half of its beams.
    bool fillMbe(Data::RawDataMbe &item, bool firstHalf) const;

    // Seconds since 1970 of the last frame.
    double frameTime() const;
    bool hasTiltAngles() const;
    // Seconds since 1901 and microseconds for a time in seconds since 1970.
    std::pair<quint32, qint32> toFrameTime(double secondsSince1970) const;
    // The first 32 bytes with every 4-byte word after the sync characters byte-swapped
    // for a little-endian host; 32 zero bytes when fewer are given.
    static QByteArray frameHeaderToHost(const char *bytes, qint64 length);

    // One operation per sub-record kind, over its data bytes. Each replaces its array and
    // returns whether the count was not 0; a count that does not fit the data empties the
    // array and gives false.
    bool parsePingInfo(const char *data, qint64 length);
    bool parseBeamNumbers(const char *data, qint64 length);
    bool parseTravelTimes(const char *data, qint64 length);
    bool parseQualities(const char *data, qint64 length);
    bool parseAmplitudes(const char *data, qint64 length);
    bool parseBeamDelays(const char *data, qint64 length);
    bool parseBeamAngles(const char *data, qint64 length);
    bool parseTiltAngles(const char *data, qint64 length);
    bool parseSoundVelocity(const char *data, qint64 length);

    qint32 model() const { return m_model; }
    quint32 epochOffset() const { return m_epochOffset; }
    quint32 frameLength() const { return m_frameLength; }
    qint32 frameType() const { return m_frameType; }
    quint32 seconds() const { return m_seconds; }
    quint32 microseconds() const { return m_microseconds; }
    quint32 pingNumber() const { return m_pingNumber; }
    float frequency() const { return m_frequency; }
    double soundVelocity() const { return m_soundVelocity; }
    const std::vector<quint16> &beamNumbers() const { return m_beamNumbers; }
    const std::vector<double> &travelTimes() const { return m_travelTimes; }
    const std::vector<quint8> &qualities() const { return m_qualities; }
    const std::vector<quint16> &amplitudes() const { return m_amplitudes; }
    const std::vector<double> &beamDelays() const { return m_beamDelays; }
    const std::vector<double> &beamAngles() const { return m_beamAngles; }
    const std::vector<double> &tiltAngles() const { return m_tiltAngles; }

private:
    struct SubRecord
    {
        qint32 type = 0;
        qint64 position = 0;
        qint64 length = 0;
    };

    bool indexSubRecords(const char *bytes, qint64 end);
    // Runs the operation of one sub-record kind; false for a kind that is ignored.
    bool parseSubRecord(const SubRecord &record, const char *bytes);
    void clearArrays();

    qint32 m_model = 0;
    quint32 m_epochOffset = 0;
    quint32 m_frameLength = 0;
    qint32 m_frameType = 0;
    quint32 m_seconds = 0;
    quint32 m_microseconds = 0;
    quint32 m_pingNumber = 0;
    float m_frequency = 0.0f;
    std::vector<quint16> m_beamNumbers;
    std::vector<double> m_travelTimes;
    std::vector<quint8> m_qualities;
    std::vector<quint16> m_amplitudes;
    std::vector<double> m_beamDelays;
    std::vector<double> m_beamAngles;
    std::vector<double> m_tiltAngles;
    double m_soundVelocity = defaultSoundVelocity;
    std::vector<SubRecord> m_index;
};

} // namespace Tvl::Decode
