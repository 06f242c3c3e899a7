#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/svp/SvpEntry.h"

#include <set>
#include <utility>
#include <vector>

namespace Tvl::Math {
struct Point3D;
}

namespace Tvl::SurveyConfig {

// A sound-velocity profile: velocity samples over depth at one place and time.
// After cleanUp the depths increase strictly and every sample is plausible.
class SvpProfile : public ConfigBase
{
public:
    SvpProfile();

    void reset() override;
    int32_t getItemType() const override { return ItemTypeSvpProfile; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // A truncated element still answers true with what was read.
    bool readXml(QXmlStreamReader &reader) override;

    const std::vector<SvpEntry> &getEntries() const { return m_entries; }
    std::vector<SvpEntry> &entries() { return m_entries; }
    void setEntries(const std::vector<SvpEntry> &entries) { m_entries = entries; }
    void addEntry(const SvpEntry &entry) { m_entries.push_back(entry); }
    int entryCount() const { return static_cast<int>(m_entries.size()); }

    // Seconds since 1970 UTC; 0 is unknown.
    double getTime() const { return m_time; }
    void setTime(double seconds) { m_time = seconds; }
    void setTimeNow();

    double getX() const { return m_x; }
    double getY() const { return m_y; }
    double getZ() const { return m_z; }
    void setPosition(double x, double y, double z);
    Math::Point3D getPosition() const;
    // Longitude/latitude in degrees rather than grid coordinates.
    bool isPosWgs84() const { return m_posIsWgs84; }
    void setPosIsWgs84(bool wgs84) { m_posIsWgs84 = wgs84; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    void setNameFromFile(const QString &filePath);

    // Expects increasing depths; the nearest end velocity outside the samples.
    double getVelocityAtDepth(double depth) const;
    std::pair<double, double> getVelocityRange() const;
    std::pair<double, double> getDepthRange() const;
    double getMeanVelocity() const;

    void cleanUp();
    void sortAndRemoveDuplicateDepths();
    void removeInvalidSamples();
    bool extendToSurface();
    void extendToDepth();
    // Shifts by -adjustment/2 at the top, growing linearly to +adjustment/2 at
    // the limit depth (0: the deepest sample) and below it.
    void adjustVelocities(double adjustment, double limitDepth);
    void setConstantVelocity(double velocity);
    void setDefaultProfile();
    // Indices of the profile as it is before the call; others are ignored.
    void removeSamplesAt(const std::vector<int> &indices);
    // Drops the up-cast behind the deepest sample.
    bool truncateAtMaxDepth();
    SvpProfile resampledAt(const std::set<double> &depths) const;

    bool samplesEqual(const SvpProfile &other) const;
    bool operator==(const SvpProfile &other) const;
    bool operator!=(const SvpProfile &other) const { return !(*this == other); }

    // A comma-separated cast: date, time, velocity, depth, temperature a line.
    bool readCommaFile(const QString &filePath);

private:
    void sortByDepth();

    std::vector<SvpEntry> m_entries;
    double m_time = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    bool m_posIsWgs84 = false;
    bool m_selected = true;
};

} // namespace Tvl::SurveyConfig
