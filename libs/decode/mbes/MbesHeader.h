#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace Tvl::Decode::WsvMbes {

// The 476-byte MBES file header: survey metadata at fixed offsets, little-endian, texts in
// Latin-1 ending inside their fields.
class MbesHeader
{
public:
    static constexpr int size = 476;
    enum Offset
    {
        WaterwayNumber = 20,
        OfficeCode = 24,
        Vessel = 28,
        ProjectName = 68,
        OrderName = 148,
        StartYear = 188,
        Operator = 212,
        SubDistrict = 232,
        MinKp = 312,
        MaxKp = 320,
        MinEasting = 328,
        MinNorthing = 336,
        MaxEasting = 344,
        MaxNorthing = 352,
        PointCount = 360,
        PositionStatus = 364,
        HeightStatus = 368,
        TransducerFrequency = 372,
        PositioningMethod = 380,
        ReductionMethod = 384,
        Fixed388 = 388,
        Fixed392 = 392,
        MetadataFileName = 396
    };

    // The defaults: signature, statuses 150 and 160, frequency code 4130, methods 3 and 4.
    MbesHeader();
    explicit MbesHeader(const QByteArray &bytes);

    const QByteArray &bytes() const { return m_bytes; }

    void setText(int offset, int width, const QString &text);
    QString text(int offset, int width) const;
    void setInt(int offset, qint32 value);
    qint32 intAt(int offset) const;
    void setDouble(int offset, double value);
    double doubleAt(int offset) const;

    // Year, month, day, hour, minute and second of the survey start, as they stand.
    void setStart(const QDateTime &time);

    static int fieldWidth(int offset);

private:
    QByteArray m_bytes;
};

} // namespace Tvl::Decode::WsvMbes
