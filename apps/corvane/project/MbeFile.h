#pragma once

#include "data/IRawData.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpProfile.h"

#include <QDateTime>
#include <QString>

#include <limits>
#include <map>
#include <vector>

// One raw file of a calibration project: its kept data items, its set-up (vehicles,
// computation and processing settings in `setup`), its navigation and the pings of its
// multibeam or laser records.
class MbeFile
{
public:
    struct PositionMean
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        int count = 0;
    };

    static constexpr int KindPosition = 1;
    static constexpr int KindAuxiliary = 3;
    static constexpr int KindMultibeam = 4;
    static constexpr int KindLaser = 9;

    explicit MbeFile(const QString &path = QString(), int index = 0);
    MbeFile(const MbeFile &) = delete;
    MbeFile &operator=(const MbeFile &) = delete;

    // False when the item is not kept.
    bool addRecord(const Tvl::Data::IRawData_Ptr &item);
    // Drops the items from firstIndex on that belong to no observation of the configuration,
    // sorts by time and, from index 0, rebuilds the pings with the file's set-up. Answers the
    // number dropped.
    int traceRecords(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        std::size_t firstIndex);
    void setupNavigation(const Tvl::Math::IGeoTransform_Ptr &transform);
    void navigatePings();
    void setHeightShift(double shift);

    QString fileName() const;
    int positionCount(int systemKey) const;
    Tvl::Math::Point3D meanPosition(int systemKey) const;
    QDateTime navigationStart() const;
    QDateTime navigationEnd() const;

    int used = 1;
    QString path;
    int index = 0;
    int multibeamRecordCount = 0;
    int laserRecordCount = 0;
    double positionTimeMin = std::numeric_limits<double>::max();
    double positionTimeMax = -std::numeric_limits<double>::max();
    std::map<int, PositionMean> positionMeans;
    // Vehicles, computation settings and processing settings of the file.
    Tvl::SurveyConfig::SurveyConfiguration setup;
    Tvl::SurveyConfig::SvpProfile profile;
    Tvl::MbeCalc::NavManagerCollection navigation;
    std::vector<Tvl::Data::IRawData_Ptr> records;
    std::vector<Tvl::MbeCalc::PingRecord> pings;
    double courseOverGround = 0.0;
    double speedOverGround = 0.0;

private:
    void computePositionMeans();
    void buildPings();
    // Seconds since 1970 of the first manager's positions; false without any.
    bool navigationSpan(double &first, double &last) const;
};
