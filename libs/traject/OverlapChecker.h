#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Traject {

// Checks whether a trajectory file covers the time span of every raw file, one report line
// per raw file with soundings.
class OverlapChecker
{
public:
    static constexpr int ResultOk = 0;
    static constexpr int ResultNoConfiguration = 1;
    static constexpr int ResultNoTrajectory = 2;
    static constexpr int ResultCancelled = 3;
    static constexpr int ResultOutOfRange = 4;

    // The list is the caller's and must outlive the checker; null checks nothing.
    OverlapChecker(const QStringList *rawFiles, const QString &configurationPath);
    virtual ~OverlapChecker();

    int check(const QString &trajectoryPath, double referenceTime,
        const QVariantMap &importSettings, Util::IProgress &progress);
    const QStringList &report() const { return m_report; }

    // A file is covered when it starts no more than a second before the trajectory and ends
    // less than a second after it.
    static bool isCovered(double first, double last, double trajectoryStart, double trajectoryEnd);
    // The locale's short UTC date-time of a time, to the millisecond.
    static QString timeText(double seconds);

private:
    struct Span;
    Span scan(const QString &path, Util::IProgress &progress) const;

    QString m_configurationPath;
    std::shared_ptr<SurveyConfig::SurveyConfiguration> m_configuration;
    const QStringList *m_rawFiles = nullptr;
    QStringList m_report;
};

} // namespace Tvl::Traject
