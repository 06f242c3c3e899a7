#pragma once

#include "acquisition/packetizers/DataMessage.h"
#include "data/IData.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace Tvl::Decode {
class RawReadSummary;
} // namespace Tvl::Decode

// The data items of one record of another maker's raw file, decoded by its reader.
using ReplayItems = std::vector<Tvl::Data::IData_Ptr>;
Q_DECLARE_METATYPE(ReplayItems)

// Reads the raw device packets of one own raw file and emits them at their
// recorded pace, scaled by the speed factor, each stamped with the current
// clock. Another maker's raw file (XTF, .all, ...) holds no device packets:
// its reader's decoded items go out record by record, paced by their own
// times and keeping them. At the end of each file what was read and skipped
// goes to the log. Lives in a replay thread of its own; run is started by the
// thread.
class FileReader : public QObject
{
    Q_OBJECT

public:
    // A speed that is not a positive number replays at the recorded pace.
    FileReader(const QString &path, double speed);
    ~FileReader() override;

    const QString &path() const { return m_path; }
    double speed() const { return m_speed; }
    // On by default: packets get the clock time and seconds since start-up of
    // their emission instead of the recorded time.
    void setRestamp(bool restamp) { m_restamp = restamp; }
    bool restamp() const { return m_restamp; }

    // Safe from any thread: the loop ends after the record being handled, and
    // a pacing wait is cut short. A stop before run makes run read nothing.
    void stop();

public slots:
    void run();

signals:
    void messageRead(Tvl::IO::DataMessage_Ptr message);
    void itemsRead(ReplayItems items);
    // For the user: the file could not be read, or not to its end (another program cut it
    // shorter while it was read, or its disk went away). Before finished.
    void fileProblem(const QString &text);
    void finished();

private:
    // Each answers what it read and skipped.
    Tvl::Decode::RawReadSummary runOwnRaw();
    Tvl::Decode::RawReadSummary runDecoded();
    void logSummary(const Tvl::Decode::RawReadSummary &summary) const;
    // Waits the recorded gap since the previous emission, scaled; false when stopped.
    bool pace(double recordedTime);
    bool stopRequested();
    // Sleeps for the seconds or until a stop; false when stopped.
    bool waitUnlessStopped(double seconds);

    QString m_path;
    double m_speed = 1.0;
    bool m_restamp = true;

    bool m_havePrevious = false;
    double m_previousRecordedTime = 0.0;
    double m_previousEmission = 0.0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};
