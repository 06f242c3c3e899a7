#pragma once

#include <QByteArray>
#include <QList>
#include <QVariantMap>

#include <utility>

// The sonar settings the online widget edits, the command datagram that sets
// them and their reading back from the sonar's register words.
class PicoMBControlSettings
{
public:
    static constexpr qint32 FamilyModel = 0x120;
    static constexpr int CommandBytes = 24;

    PicoMBControlSettings();
    virtual ~PicoMBControlSettings();

    void reset();
    QVariantMap toMap() const;
    // False, leaving the record as it was, for a map without "PingRate".
    bool fromMap(const QVariantMap &map);
    bool differsFrom(const PicoMBControlSettings &other) const;
    bool equals(const PicoMBControlSettings &other) const { return !differsFrom(other); }

    // Six little-endian register words in ascending order.
    QByteArray toCommand() const;
    // Words by their position in the sonar's list; false for an empty list.
    bool fromRegisters(const QList<quint32> &words, qint32 modelNumber);
    bool fromRegisterBytes(const QByteArray &bytes, qint32 modelNumber);
    // (frequency in kHz, pulse length in microseconds)
    static std::pair<qint32, qint32> frequencyFromCode(quint32 code);

    qint32 pingRate = 0;
    qint32 frequencyKHz = 0;
    qint32 pulseLengthUs = 0;
    qint32 minRange = 0;
    qint32 maxRange = 0;
    qint32 bottomDetectionMode = 0;
    qint32 pgaGain = 0;
    qint32 tvgMin = 0;
    qint32 tvgMax = 0;
    qint32 wcdReductionFactor = 0;
    qint32 model = 0;
    double lastSoundVelocity = 0.0;
};
