#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
#include <vector>

namespace Tvl::Util {
class IProgress;
}

class ProjectManagement;

// Writes the edit state of the project's pings back into their point files, or into
// "EDIT_" clones beside them, through the exporters of the files' formats.
class PointEditsExport
{
public:
    struct Entry
    {
        int32_t fileId = 0;
        int32_t fileKind = 0; // file-type number
        QString path;
    };

    PointEditsExport(std::vector<Entry> entries, std::set<int32_t> systems, bool clone);

    // True when no problem was met; a cancel, an exporter that cannot work or a failure of the
    // reading (memory run out included) ends the export with false. A failure leaves the file
    // in hand as it was. The systems' enabled flags are as before afterwards.
    bool run(ProjectManagement &project, Tvl::Util::IProgress *progress);
    const QStringList &messages() const { return m_messages; }

    // For measuring what keeping the records for the put-back costs: an export in place
    // without it, whose failure part way leaves the file part written.
    void setKeepsRecordsBefore(bool keeps) { m_keepsRecordsBefore = keeps; }

    static QString cloneFilePath(const QString &path);
    // The records an export kept aside beside the records of written heights at writtenPaths:
    // they mean nothing without them, and go where they go.
    static QStringList recordsKeptAside(const QStringList &writtenPaths);
    // What the main window shows of the messages: at most 20, then "+ n more.".
    static QString resultText(bool ok, const QStringList &messages);

private:
    bool exportFiles(ProjectManagement &project, Tvl::Util::IProgress *progress);

    std::vector<Entry> m_entries;
    std::set<int32_t> m_systems;
    bool m_clone;
    bool m_keepsRecordsBefore = true;
    QStringList m_messages;
    // The file being exported, and after a failure, how many of its pings still hold what
    // was written into them.
    const Entry *m_current = nullptr;
    QString m_currentPath;
    qint64 m_currentLeft = 0;
};
