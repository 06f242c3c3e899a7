#include "detection/SurveyCloudReader.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/ResultFileReader.h"

#include <QFile>
#include <QString>

#include <pcl/io/pcd_io.h>
#include <pcl/point_types.h>

namespace Tvl::Gantrel {

SurveyCloudReader::SurveyCloudReader(std::function<void()> onPing)
    : m_onPing(std::move(onPing))
{ }

PointList SurveyCloudReader::read(const QString &path) const
{
    const int fileType = Decode::detectFileType(path);
    return fileType != 0 ? readSuiteFile(fileType, path) : readPcd(path);
}

PointList SurveyCloudReader::readSuiteFile(int fileType, const QString &path) const
{
    PointList points;
    Decode::ResultFileReader reader(fileType, true);
    if (!reader.open(path))
        return points;
    Data::PingResult ping;
    while (reader.readNextPing(ping)) {
        // Rejected beams are survey points too.
        for (const Data::PingBeam &beam : ping.beams)
            points.push_back(CloudPoint{static_cast<float>(beam.easting), static_cast<float>(beam.northing),
                static_cast<float>(Data::getBeamZ(beam))});
        if (m_onPing)
            m_onPing();
    }
    reader.close();
    return points;
}

PointList SurveyCloudReader::readPcd(const QString &path)
{
    PointList points;
    if (!QFile::exists(path))
        return points;
    pcl::PointCloud<pcl::PointXYZ> cloud;
    pcl::PCDReader reader;
    if (reader.read(QFile::encodeName(path).toStdString(), cloud) < 0)
        return points;
    points.reserve(cloud.size());
    for (const pcl::PointXYZ &p : cloud)
        points.push_back(CloudPoint{p.x, p.y, p.z});
    return points;
}

} // namespace Tvl::Gantrel
