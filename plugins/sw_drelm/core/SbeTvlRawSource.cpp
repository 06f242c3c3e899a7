#include "SbeTvlRawSource.h"

#include "decode/files/PlannedLine.h"
#include "decode/files/RawReadResult.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "math/StationedLine.h"
#include "surveyconfig/SurveyConfiguration.h"

namespace Tvl::Drelm {

SbeTvlRawSource::SbeTvlRawSource()
    : m_reader(std::make_unique<Decode::ReaderTvlRaw>())
{ }

SbeTvlRawSource::~SbeTvlRawSource() = default;

bool SbeTvlRawSource::open(const QString &path)
{
    return m_reader->open(path) && m_reader->header().formatVersion != 0;
}

void SbeTvlRawSource::close()
{
    m_reader->close();
}

SurveyConfig::SurveyConfiguration SbeTvlRawSource::configuration() const
{
    return m_reader->configuration();
}

void SbeTvlRawSource::setConfiguration(const SurveyConfig::SurveyConfiguration &configuration)
{
    m_reader->setConfiguration(configuration);
}

Math::StationedLine SbeTvlRawSource::surveyLine()
{
    Decode::PlannedLine line;
    m_reader->plannedLine(line);
    return line.isEmpty() ? Math::StationedLine() : line.stationedLine();
}

bool SbeTvlRawSource::readNext(Decode::RawReadResult &message)
{
    message = Decode::RawReadResult();
    m_reader->readNext(message);
    return message.status != Decode::RawReadResult::StatusEnd;
}

QString SbeTvlRawSource::readError() const
{
    return m_reader->readError();
}

} // namespace Tvl::Drelm
