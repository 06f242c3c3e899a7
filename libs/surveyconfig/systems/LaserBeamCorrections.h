#pragma once

#include <QString>

#include <cstdint>
#include <map>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::SurveyConfig {

struct LaserBeamCorrection
{
    int32_t beamId = 0;
    double beamAngleCor = 0.0;
    double tiltAngleCor = 0.0;
    double rangeCor = 0.0;

    bool operator==(const LaserBeamCorrection &other) const
    {
        return beamId == other.beamId && beamAngleCor == other.beamAngleCor
            && tiltAngleCor == other.tiltAngleCor && rangeCor == other.rangeCor;
    }
};

// Per-beam corrections of a laser scanner, keyed by beam id.
class LaserBeamCorrections
{
public:
    int32_t correctionEnabled = 1;
    int32_t mode = 0;
    std::map<int32_t, LaserBeamCorrection> entries;

    bool operator==(const LaserBeamCorrections &other) const
    {
        return correctionEnabled == other.correctionEnabled && mode == other.mode
            && entries == other.entries;
    }
    bool operator!=(const LaserBeamCorrections &other) const { return !(*this == other); }

    // Stored under its beam id, replacing an entry with the same id.
    void setEntry(const LaserBeamCorrection &entry);
    // The entry of the lowest beam id; all zeros without entries.
    LaserBeamCorrection firstCorrection() const;
    // The highest beam id; 0 without entries or without a beam id above 0.
    int32_t maxBeamId() const;

    // Element "LaserBeamCorrections"; "CorrectionEnabled" is written true only
    // when corrections would actually apply.
    void writeXml(QXmlStreamWriter &writer) const;
    // Called on the start element; resets first. Without entries the mode is 0.
    bool readXml(QXmlStreamReader &reader);
    // Text columns: beam id, tilt, beam angle, range correction. False and no
    // change when the file cannot be read; false with an empty table when no
    // line held an entry.
    bool importFile(const QString &path);
};

} // namespace Tvl::SurveyConfig
