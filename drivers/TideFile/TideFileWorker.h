#pragma once

#include "drivers/TideFile/TideFileSettings.h"
#include "drivers/localfeed/LocalFeedWorker.h"

#include "decode/tide/TideReader.h"

#include <optional>
#include <vector>

// Interpolates the tide of a table file at the current time and publishes it as
// a manual-input sentence through the device's own port.
class TideFileWorker : public LocalFeedWorker
{
    Q_OBJECT

public:
    using Record = Tvl::Decode::Tide::TideRecord;

    TideFileWorker();
    ~TideFileWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;

    // The format follows the extension; the offset is added to every time read.
    // False when the file is missing or holds no record.
    // A table cut while read is not taken: false, and loadError() names the file and what was
    // not read.
    bool loadTideFile(const QString &fileName, int timeOffset);
    // Of the last load; empty when the reader told nothing.
    const QString &loadError() const { return m_loadError; }
    // Inside the table only; nothing before its first or after its last record.
    std::optional<double> tideAt(double time) const;
    // The first or the last record; zeros without a table.
    Record recordAt(bool first) const;
    const std::vector<Record> &records() const { return m_records; }
    // The sentence a tick sends at that time, if any.
    std::optional<QString> sentenceAt(double time) const;

protected:
    void tick() override;
    void onOnlineChanged(bool online) override;

private:
    TideFileSettings m_settings;
    const QString m_tideKey;
    QString m_loadedFileName;
    QString m_loadError;
    std::vector<Record> m_records;
    // A table that gives nothing is said once per configuration.
    bool m_warned = false;
};
