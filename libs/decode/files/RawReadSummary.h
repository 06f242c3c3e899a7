#pragma once

#include "data/IData.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <vector>

namespace Tvl::Decode {

// What a raw reader made of one file: per kind of record, how many it turned into items and
// how many it passed over, so that a file whose records were not understood does not pass
// for an empty one.
class RawReadSummary
{
public:
    // A record that gave items; `ping` when one of them is a ping.
    void addRead(const QString &kind, bool ping = false);
    // A record that gave nothing; `pingSized` when it is large enough to have held a ping.
    void addSkipped(const QString &kind, bool pingSized = false);
    // A damaged stretch of the file that the reader passed over to the next whole record.
    void addDamaged(qint64 bytes, bool pingSized);
    // Read when the record gave items, else skipped.
    void addRecord(const QString &kind, const std::vector<Data::IData_Ptr> &items, bool pingSized);
    void clear();

    const std::map<QString, qint64> &read() const { return m_read; }
    const std::map<QString, qint64> &skipped() const { return m_skipped; }
    qint64 readCount() const;
    qint64 skippedCount() const;
    qint64 pingCount() const { return m_pings; }
    qint64 pingSizedSkipped() const { return m_pingSizedSkipped; }
    qint64 damagedBytes() const { return m_damagedBytes; }
    // No ping came out although records that could have held pings were passed over.
    bool pingsUndecoded() const { return m_pings == 0 && m_pingSizedSkipped > 0; }

    // "<file>: read 12 records (3: 4, 107: 8), skipped 5 (201: 5)", and ", 96 damaged bytes
    // passed over" where the file had damage.
    QString text(const QString &fileName) const;
    // The warning for a file whose pings were not decoded; empty when it has none to give.
    QString undecodedPingsWarning(const QString &fileName) const;
    // Writes the summary to the process log, and the warning as an error; answers the
    // warning for the caller's window. A reader that counted nothing logs nothing.
    QString log(const QString &fileName) const;

private:
    std::map<QString, qint64> m_read;
    std::map<QString, qint64> m_skipped;
    qint64 m_pings = 0;
    qint64 m_pingSizedSkipped = 0;
    qint64 m_damagedBytes = 0;
};

} // namespace Tvl::Decode
