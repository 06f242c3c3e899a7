#include "modules/ASCIILogger.h"

ASCIILogger::ASCIILogger() = default;

ASCIILogger::~ASCIILogger() = default;

QVector<qint32> ASCIILogger::subscribedKinds() const
{
    return { 504, 503, 100, 101 };
}
