#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <map>
#include <vector>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Sp {

// The height edits that exports have written into source files in place, per file written
// into and per ping of the project's point file: the ping's shift and each beam's own, with a
// checksum of the ping's record before the first write and after the last. A source whose
// writer moves its stored heights by the edit takes, the next time, only what changed since,
// so that no edit is written twice and an undone one is written back; a copy of the source,
// or one put back from before the export, takes the whole edit.
class WrittenHeights
{
public:
    // How the ping's record in a file stands against what exports wrote there.
    enum class Found { AsBefore, AsWritten, Changed };

    // Kept beside the project's point file.
    static QString pathFor(const QString &pointFilePath);
    // The key of a file: one file under any spelling of its path.
    static QString fileKey(const QString &path);

    // A missing file holds nothing written; false when the file cannot be read whole. A file
    // of the first layout, which kept no file and no checksums, is taken as what was written
    // into the first file exported in place next.
    bool load(const QString &path);
    // Without anything written the file is removed.
    bool save(const QString &path, QString *error) const;

    // The ping's record in the file as it now reads; an empty record where the format gives
    // none: the ping is then taken as the record of exports says.
    Found find(const QString &file, const Data::PingResult &ping, const QByteArray &record) const;
    // Whether an export wrote heights of the ping into the file.
    bool holds(const QString &file, const Data::PingResult &ping) const
    {
        return writtenOf(file, ping) != nullptr;
    }
    // The ping as a writer is to take it into the file whose record was found so: its height
    // edits less those written when found as written, all of them when found as before. Pings
    // are known by their place in the project's point file.
    void sinceWritten(
        const QString &file, const Data::PingResult &ping, Found found, Data::PingResult &out) const;
    // The ping's edits as they now stand in the file, its record read before and after the
    // write.
    void noteWritten(const QString &file, const Data::PingResult &ping, const QByteArray &before,
        const QByteArray &after);

    bool empty() const { return m_files.empty() && m_unplaced.empty(); }

private:
    struct Written
    {
        float shift = 0.0f;
        std::vector<float> beams;
        // Without checksums (a format that gives no record, or the first layout) the ping is
        // taken as written.
        bool checked = false;
        // The record as it was before any export wrote it is known.
        bool hasBefore = false;
        quint64 before = 0;
        quint64 after = 0;
    };
    using Pings = std::map<qint64, Written>;

    const Pings *pingsOf(const QString &key) const;
    const Written *writtenOf(const QString &file, const Data::PingResult &ping) const;

    std::map<QString, Pings> m_files;
    // Read from the first layout: which file it was written into is not known.
    Pings m_unplaced;
};

} // namespace Tvl::Sp
