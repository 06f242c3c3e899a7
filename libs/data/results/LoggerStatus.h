#pragma once

#include "data/IData.h"

#include <QString>

namespace Tvl::Data {

// State of the data logger and its recording session's files.
class LoggerStatus : public IData
{
public:
    qint32 getKind() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    bool isValid() const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    // States 1 and 2 are the logger's recording states.
    bool isRecording() const;
    // Recording, or paused with its files open (states 1, 2 and 5).
    bool isRecordingOrPaused() const;

    double time = 0.0;
    qint32 state = -1;
    qint32 stateValue = 0;
    QString logFileName; // first file's name without folder and last extension
    QString firstFilePath;
    QString secondFilePath;
    qint64 diskSpace = 0;
    qint64 firstFileSize = 0;
    qint64 secondFileSize = 0;
    qint64 counterA = 0;
    qint64 counterB = 0;
    bool flagA = false;
    qint32 valueA = 0;
    qint32 valueB = 0;
    bool flagB = false;
    bool flagC = false;
    // The recording this status is of, as the logger of this process counts them; not sent to
    // peers (0 from them).
    quint64 recordingNumber = 0;
    // Counts the statuses of the logger of this process, 1 for its first, whatever the clock
    // does; not sent to peers (0 from them).
    quint64 statusNumber = 0;
};

} // namespace Tvl::Data
