#include "decode/files/IRawDataReader.h"

namespace Tvl::Decode {

IRawDataReader::~IRawDataReader() = default;

int IRawDataReader::formatCapabilities() const
{
    return 255;
}

int IRawDataReader::formatNumber() const
{
    return 99999;
}

bool IRawDataReader::limitsConfigurationToSeenDevices() const
{
    return true;
}

bool IRawDataReader::extraFlag() const
{
    return false;
}

bool IRawDataReader::setConfiguration(const SurveyConfig::SurveyConfiguration &)
{
    return false;
}

RawReadSummary IRawDataReader::readSummary() const
{
    return {};
}

QString IRawDataReader::readError() const
{
    return QString();
}

QStringList IRawDataReader::readWarnings(const QString &fileName) const
{
    QStringList warnings;
    if (const QString undecoded = readSummary().log(fileName); !undecoded.isEmpty())
        warnings << undecoded;
    if (const QString error = readError(); !error.isEmpty())
        warnings << error;
    return warnings;
}

void IRawDataReader::plannedLine(PlannedLine &line)
{
    line = PlannedLine();
}

} // namespace Tvl::Decode
