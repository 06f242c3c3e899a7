#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The survey of the benchmark: a GSF file of pings of 256 beams on parallel lines, laid out
// record by record, and a reading of its depths and beam flags that knows only the published
// layout of the format, so that it shares nothing with the suite's reader.
namespace SurveyGsf {

constexpr int beamsPerPing = 256;

// The depth of a beam in the file as laid out, in centimetres.
int sourceDepthCm(qint64 ping, int beam);

// The size of a file of the given number of pings, in bytes.
qint64 fileSize(qint64 pings);

// Writes a file of the given number of pings; false with the reason in error.
bool layOut(const QString &path, qint64 pings, QString *error);

struct Expected
{
    // The depth the beam should hold, in centimetres.
    std::function<int(qint64 ping, int beam)> depthCm;
    // Whether the beam should carry the rejected bit of its flag byte.
    std::function<bool(qint64 ping, int beam)> rejected;
};

struct Reading
{
    bool readable = false;
    qint64 pings = 0;
    qint64 soundings = 0;
    qint64 depthsDiffering = 0;
    qint64 flagsDiffering = 0;
    QString firstDifference; // or why the file could not be read
};

// Every ping record of the file, compared with what is expected of it.
Reading compare(const QString &path, const Expected &expected);

} // namespace SurveyGsf
