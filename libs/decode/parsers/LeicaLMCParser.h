#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

namespace Tvl::Decode {

// One antenna position of the machine-control system.
struct LMCPosition
{
    double time = 0.0; // seconds since 1970; 0 when the sentence gave none
    double x = 0.0; // longitude in degrees, or easting
    double y = 0.0; // latitude in degrees, or northing
    double z = 0.0;
    qint32 quality = 0;
    bool geographic = false;
};

struct LMCParseResult
{
    // The tag's code; 0 for a sentence that was rejected.
    qint32 code = 0;
    bool checksumOk = false;
};

// Keeps the latest antenna positions, tool position and machine angles that a Leica
// machine-control system's sentences carry. The tag sits at characters 4 to 7.
class LeicaLMCParser
{
public:
    enum Angle : int
    {
        Pitch,
        Roll,
        Heading,
        Boom1,
        Boom2,
        Stick,
        Bucket,
        Tilt,
        Rotation,
        AngleCount
    };

    static constexpr qint32 gpswCode = 10661;
    static constexpr qint32 gpslCode = 10662;
    static constexpr qint32 tpswCode = 10663;
    static constexpr qint32 tpslCode = 10664;
    static constexpr qint32 toolCodeNumber = 10665;

    // The code of the sentence's tag, 0 for an unknown one.
    static qint32 sentenceCode(const QString &text);

    LMCParseResult parse(const QString &text);

    const QStringList &fields() const { return m_fields; }
    qint32 currentIndex() const { return m_currentIndex; }
    // 0 GPSW antenna 1, 1 GPSL antenna 1, 2 GPSW antenna 2, 3 GPSL antenna 2, 4 to 7 the same
    // for TPSW and TPSL.
    const std::array<LMCPosition, 8> &positions() const { return m_positions; }
    double toolX() const { return m_toolX; }
    double toolY() const { return m_toolY; }
    double toolZ() const { return m_toolZ; }
    qint32 toolNumber() const { return m_toolNumber; }
    QChar toolCode() const { return m_toolCode; }
    double angle(Angle which) const { return m_angles[which]; }

private:
    bool readPosition(qint32 code);

    QStringList m_fields;
    qint32 m_currentIndex = 0;
    std::array<LMCPosition, 8> m_positions {};
    double m_toolX = 0.0;
    double m_toolY = 0.0;
    double m_toolZ = 0.0;
    qint32 m_toolNumber = 0;
    QChar m_toolCode = QChar(0);
    std::array<double, AngleCount> m_angles {};
};

} // namespace Tvl::Decode
