#pragma once

#include "data/results/PingResult.h"
#include "decode/files/CodecTvlResult.h"
#include "util/FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class QFile;

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Sp {

struct PingEdit;
struct PingQueryRecord;
struct PointFileSummary;
class PingEditList;

// The point files of a project held open for reading single ping records and rewriting
// them in place. At most maxOpenFiles streams are open at a time; the one opened first is
// closed to make room, and its file reopens by its stored path when it is needed again.
class PointFileCache
{
public:
    static constexpr int maxOpenFiles = 1900;
    // Raised for the process on construction, within its hard limit.
    static constexpr long openFileLimit = 2048;

    PointFileCache();
    ~PointFileCache();
    PointFileCache(const PointFileCache &) = delete;
    PointFileCache &operator=(const PointFileCache &) = delete;

    // Makes the file's stream current, opening it when needed (an empty path takes the
    // path stored for fileId), and moves to position.
    bool seek(qint32 fileId, const QString &path, qint64 position, bool force);
    bool open(qint32 fileId, const QString &path);
    // The file now at path is fileId's from here on: a stream later opened there must be that
    // file, whenever the first read comes.
    void remember(qint32 fileId, const QString &path);
    // With evictOldest the first opened stream is closed and its entry kept; otherwise
    // fileId's stream is closed and its entry forgotten.
    bool close(qint32 fileId, bool evictOldest);
    // Every stream closed and every path and note forgotten.
    void closeAll();
    // Every stream closed; each file reopens by its kept path when it is read or written again.
    void closeStreams();
    void flushAll();

    bool readPing(
        Data::PingResult &ping, qint32 fileId, const QString &path, const PingQueryRecord &record);
    bool readFileSummary(PointFileSummary &summary, qint32 fileId, const QString &path);
    // True when every ping edit was written; failed ones are passed over and, with unwritten,
    // counted there.
    bool applyEdits(PingEditList &list, Util::IProgress *progress, qint64 *unwritten = nullptr);
    bool applyPingEdit(PingEdit &edit);

    int openStreamCount() const { return static_cast<int>(m_openOrder.size()); }
    bool isStreamOpen(qint32 fileId) const;
    qint64 writeCount() const { return m_writeCount; }
    // Why a point file asked for was not read.
    enum class Unread
    {
        // Another file is at its path now.
        Replaced,
        // Nothing is at its path.
        Gone,
        // It is there but did not open; the reason tells why.
        Unopened,
        // It ends before records the project knows in it; the reason names where.
        Cut,
    };
    struct UnreadFile
    {
        QString path;
        Unread cause = Unread::Gone;
        QString reason;
    };
    // Grows with every file noted unread. A command takes the mark before it reads and asks for
    // the files noted after it: those are the ones it met itself, whatever others met before.
    // A file is noted again at each read it refuses.
    quint64 noteMark() const { return m_noteCount; }
    // The files noted after the mark, by path; nothing is read from or written into what is
    // at their paths.
    std::vector<UnreadFile> unreadFilesSince(quint64 mark) const;
    // A reader of the caller's own could not open the path (with its reason, if it has one), or
    // ended before the file's end.
    void noteUnopened(const QString &path, const QString &reason);
    void noteCut(const QString &path, const QString &reason);
    // Whether the path still names the file first opened for fileId (true when none was
    // opened for it); noted when not. A reader that opens the path itself asks after its open,
    // so that what it reads is the file the project knows.
    bool isOpenedFile(qint32 fileId);

private:
    struct Entry
    {
        QString path;
        std::unique_ptr<QFile> stream;
        // Of the file first opened at the path; none before.
        Util::FileIdentity identity;
        // Its size and header, kept where the disk does not keep its inode number.
        QByteArray content;
    };

    bool readRecord(qint64 length);
    bool decodeRecord(Data::PingResult &ping);
    bool rewrite(PingEdit &edit);
    // The file's stream replaced by one open for writing, when the file is still the one noted.
    bool reopenForWriting(qint32 fileId);
    // Closes a stream whose disk dropped (it reaches nothing, also once the disk is back); the
    // file opens anew at its next read. True when it was so.
    bool dropDeadStream(qint32 fileId);
    // Notes the file now at the entry's path (open there, or none) as the entry's.
    static void noteIdentity(Entry &entry, const Util::FileIdentity &now, QFile *opened);
    // Whether the file now at the entry's path (open there, or none) is the one noted; true
    // when none was noted.
    static bool isNotedFile(Entry &entry, const Util::FileIdentity &now, QFile *opened);

    std::map<qint32, Entry> m_files;
    std::deque<qint32> m_openOrder;
    Entry *m_current = nullptr;
    qint32 m_currentId = 0;
    QByteArray m_buffer;
    Data::PingResult m_ping;
    Decode::CodecTvlResult m_codec;
    qint64 m_writeCount = 0;
    void note(const QString &path, Unread cause, const QString &reason = QString());

    // Each unread file with the mark of its last note.
    std::map<QString, std::pair<quint64, UnreadFile>> m_unreadFiles;
    quint64 m_noteCount = 0;
};

} // namespace Tvl::Sp
