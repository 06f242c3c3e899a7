#pragma once

#include <QString>

namespace Tvl::Decode {
struct RawReadResult;
} // namespace Tvl::Decode

namespace Tvl::Math {
class StationedLine;
} // namespace Tvl::Math

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace Tvl::Drelm {

// The raw file recorded with a line, as the line loader reads it.
class ISbeRawSource
{
public:
    virtual ~ISbeRawSource();

    virtual bool open(const QString &path) = 0;
    virtual void close() = 0;
    // The configuration recorded in the file.
    virtual SurveyConfig::SurveyConfiguration configuration() const = 0;
    // Decode with that configuration from now on.
    virtual void setConfiguration(const SurveyConfig::SurveyConfiguration &configuration) = 0;
    // The survey line recorded in the file; empty when none.
    virtual Math::StationedLine surveyLine() = 0;
    // The next message; false after the last.
    virtual bool readNext(Decode::RawReadResult &message) = 0;
    // For the user, why the reading ended before the file's end (another program cut it while
    // it was read); empty when nothing ended it early.
    virtual QString readError() const;

protected:
    ISbeRawSource() = default;
};

} // namespace Tvl::Drelm
