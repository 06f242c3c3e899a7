#pragma once

#include <QSettings>
#include <QString>

namespace Tvl::MbeProc {

// Where the sound velocity of raw processing comes from; source 4 takes profiles from a
// collection file, chosen per ping by the advanced mode.
class SVPSettings
{
public:
    virtual ~SVPSettings() = default;

    void reset() { *this = SVPSettings(); }
    // In the group "SVP" of the current group; false and nothing changed without "Source".
    bool load(QSettings &settings);
    void save(QSettings &settings) const;
    bool isTimeInterpolated() const { return advancedMode == 3; }
    // The advanced mode's text, then "," and the collection file's name (not for mode 0).
    QString description() const;
    bool operator==(const SVPSettings &other) const;
    bool operator!=(const SVPSettings &other) const { return !(*this == other); }

    qint32 source = 1;
    qint32 advancedMode = 3;
    QString file;
    bool useTimeGate = false;
    double timeGateBefore = 10.0;
    double timeGateAfter = 10.0;
    bool useMaxRange = false;
    double maxRange = 10000.0;
};

} // namespace Tvl::MbeProc
