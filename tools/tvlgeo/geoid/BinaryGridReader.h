#pragma once

#include "tvlgeo/geoid/IGeoidReader.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace Tvl::TvlGeo {

// Common frame of the binary grid formats: a fixed header, then one value per node, row after
// row, read straight from the file device.
class BinaryGridReader : public IGeoidReader
{
public:
    bool needsCrs() const override;
    bool isBinary() const override;
    GeoidReadResult read(const GeoidConversionSettings &settings, QTextStreamEx &input,
        Util::IProgress *progress) override;

protected:
    struct Layout
    {
        qint64 headerSize = 0;
        qint64 minimumSize = 0;
        int valueSize = 4;
        QString tooSmallText;
        QString badHeaderText;
        QString readingText;
    };
    // Where the rows lie, and how one stored value becomes a height.
    struct Rows
    {
        double firstLatitude = 0.0;
        double latitudeStep = 0.0; // signed: negative runs south
        double firstLongitude = 0.0;
    };

    virtual Layout layout() const = 0;
    // Sets the grid header from the header bytes; false when the header is not valid.
    virtual bool readHeader(const QByteArray &header, GeoidReadResult &result, Rows &rows) = 0;
    virtual double value(const char *bytes) const = 0;
    // Follows the header; formats with variable value sizes tell it after the header.
    virtual int valueSize() const;

    static bool validCounts(std::int32_t rows, std::int32_t columns);

    // A number of type T at the offset, little-endian unless told otherwise.
    template <typename T> static T number(const char *bytes, int offset, bool bigEndian = false)
    {
        T value;
        std::memcpy(&value, bytes + offset, sizeof(T));
        return bigEndian ? qFromBigEndian(value) : qFromLittleEndian(value);
    }
};

} // namespace Tvl::TvlGeo
