/*
 * Streams the logger's state and file details, and offers two of them as items: whether it records
 * and the log file name. Writing uses the newest layout, while reading also takes the two older
 * ones by skipping the fields they lack. The recording tests interpret the state number, and the
 * recording item is built on them.
 */
#include "data/results/LoggerStatus.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"

#include <QDataStream>

namespace Tvl::Data {

namespace {
constexpr qint32 streamVersion = 3;
constexpr qint32 kindLoggerStatus = 108;
constexpr qint32 itemRecordingState = 907;
constexpr qint32 itemLogFileName = 908;
} // namespace

qint32 LoggerStatus::getKind() const
{
    return kindLoggerStatus;
}

double LoggerStatus::getTime() const
{
    return time;
}

double LoggerStatus::getTimeTag() const
{
    return time;
}

double LoggerStatus::getDecodedTime() const
{
    return time;
}

bool LoggerStatus::isValid() const
{
    return true;
}

void LoggerStatus::clear()
{
    *this = LoggerStatus();
}

bool LoggerStatus::isRecording() const
{
    return state == 1 || state == 2;
}

bool LoggerStatus::isRecordingOrPaused() const
{
    return isRecording() || state == 5;
}

bool LoggerStatus::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << time << state << stateValue << logFileName << firstFilePath
           << secondFilePath << diskSpace << firstFileSize << secondFileSize << counterA << counterB
           << flagA << valueA << valueB << flagB << flagC;
    return stream.status() == QDataStream::Ok;
}

bool LoggerStatus::readFromStream(QDataStream &stream)
{
    // Fields that an older version lacks keep the defaults set here, so this must come before the
    // reads.
    clear();
    qint32 version = 0;
    stream >> version;
    // A newer version is refused because its layout is unknown here.
    if (version < 1 || version > streamVersion)
        return false;
    stream >> time >> state;
    // Fields added later sit in the middle of the record, so these tests must stay in stream
    // order. A version 1 stream goes from state straight to firstFilePath; a version 2 stream has
    // stateValue between them.
    if (version >= 2)
        stream >> stateValue;
    if (version >= 3)
        stream >> logFileName;
    stream >> firstFilePath >> secondFilePath >> diskSpace >> firstFileSize >> secondFileSize
        >> counterA >> counterB >> flagA >> valueA >> valueB >> flagB >> flagC;
    return stream.status() == QDataStream::Ok;
}

bool LoggerStatus::getItemIds(std::vector<ItemId> &ids) const
{
    ids.push_back(makeResultItemId(kindLoggerStatus, itemRecordingState, 0));
    ids.push_back(makeResultItemId(kindLoggerStatus, itemLogFileName, 0));
    return true;
}

bool LoggerStatus::getItemValue(const ItemId &id, ItemValue &value) const
{
    switch (id.itemType) {
    case itemRecordingState:
        // A paused logger, state 5, gives 0 here, as isRecordingOrPaused is not what is asked.
        fillItemValue(id, UnitNone, isRecording() ? 1 : 0, value);
        return true;
    case itemLogFileName:
        fillItemValue(id, UnitNone, logFileName, value);
        return true;
    default:
        // An unknown type empties the value, so the caller keeps nothing from an earlier query.
        value.reset();
        return false;
    }
}

} // namespace Tvl::Data
