#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Tvl::Decode {
struct PlannedLine;
} // namespace Tvl::Decode

namespace Tvl::MbeCalc {
struct PingRecord;
} // namespace Tvl::MbeCalc

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

namespace Tvl::MbeProc {

// Receives the computed pings of every raw file of a processing session.
class IExporter
{
public:
    // Starts a new raw file. The configuration and line stay the caller's; line may be null.
    virtual void setContext(const SurveyConfig::SurveyConfiguration *configuration,
        const Decode::PlannedLine *line, const QString &outputFolder, const QString &rawFilePath)
        = 0;
    // True when at least one ping was written; false also when progress asked to stop.
    virtual bool exportPings(std::vector<MbeCalc::PingRecord> &pings, Util::IProgress &progress)
        = 0;
    // The file written for the current raw file.
    virtual QString getOutputName() const { return {}; }
    // Every file this exporter has delivered so far, in the order they were created.
    virtual QStringList writtenFiles() const { return {}; }
    // Ends the session; succeeded is false when it stopped before its last raw file.
    virtual void finish(bool /*succeeded*/) { }
    virtual ~IExporter() = default;
};

} // namespace Tvl::MbeProc
