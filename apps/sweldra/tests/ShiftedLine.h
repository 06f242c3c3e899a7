#pragma once

// A line of eight pings and its source written again from a ping later, in each kind of time
// the importers meet: the re-import puts other soundings at the same places in its point file.

#include "WriterFixtures.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <functional>
#include <vector>

namespace ShiftedLine {

// Eight pings from index first on, ping p at x p + 0.5 with soundings at y 0.5 (-4 m) and
// y 1.5 (-5 m), as the source of a line of one of the kinds below.
struct Kind
{
    const char *name;
    const char *fileName;
    std::function<bool(const QString &, int)> write;
};

inline std::vector<Tvl::Data::PingResult> pings(int first, const std::function<double(int)> &timeOf)
{
    std::vector<Tvl::Data::PingResult> line;
    for (int p = first; p < first + 8; ++p)
        line.push_back(WriterFixtures::makePing(
            timeOf(p), p + 0.5, 1.0, { { { p + 0.5, 0.5 }, -4.0 }, { { p + 0.5, 1.5 }, -5.0 } }));
    return line;
}

// The sounding at x, y 0.5; text read back is not always the double written.
inline bool isAt(const Tvl::Data::PingBeam &beam, double x)
{
    return std::fabs(beam.easting - x) < 1e-6 && std::fabs(beam.northing - 0.5) < 1e-6;
}

// A time of its own for each ping, one time for all (as points without a time get one), pairs
// of pings sharing a time (two heads), and XYZ text without any time.
inline const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> all = {
        { "ping times", "line.tvlres",
            [](const QString &path, int first) {
                return WriterFixtures::writeResultFile(
                    path, pings(first, [](int p) { return 1.7e9 + p; }));
            } },
        { "one time", "line.tvlres",
            [](const QString &path, int first) {
                return WriterFixtures::writeResultFile(
                    path, pings(first, [](int) { return 1.7e9; }));
            } },
        { "two heads", "line.tvlres",
            [](const QString &path, int first) {
                return WriterFixtures::writeResultFile(
                    path, pings(first, [](int p) { return 1.7e9 + (p + 1) / 2; }));
            } },
        { "XYZ", "line.xyz",
            [](const QString &path, int first) {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
                    return false;
                QByteArray text;
                for (int p = first; p < first + 8; ++p)
                    text += QByteArray::number(p + 0.5) + " 0.5 -4\n"
                        + QByteArray::number(p + 0.5) + " 1.5 -5\n";
                return file.write(text) == text.size();
            } },
    };
    return all;
}

} // namespace ShiftedLine
