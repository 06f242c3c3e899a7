#pragma once

#include "ISbeRawSource.h"

#include <memory>

namespace Tvl::Decode {
class ReaderTvlRaw;
} // namespace Tvl::Decode

namespace Tvl::Drelm {

// The own raw file (.tvlraw) through the shared raw reader.
class SbeTvlRawSource : public ISbeRawSource
{
public:
    SbeTvlRawSource();
    ~SbeTvlRawSource() override;

    bool open(const QString &path) override;
    void close() override;
    SurveyConfig::SurveyConfiguration configuration() const override;
    void setConfiguration(const SurveyConfig::SurveyConfiguration &configuration) override;
    Math::StationedLine surveyLine() override;
    bool readNext(Decode::RawReadResult &message) override;
    QString readError() const override;

private:
    std::unique_ptr<Decode::ReaderTvlRaw> m_reader;
};

} // namespace Tvl::Drelm
