#pragma once

#include <QString>
#include <QtGlobal>

#include <map>
#include <vector>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Sp {

// The height edits that exports have written into a source file in place, per ping of the
// project's point file: the ping's shift and each beam's own. A source whose writer moves its
// stored heights by the edit takes, the next time, only what changed since, so that no edit
// is written twice and an undone one is written back.
class WrittenHeights
{
public:
    // Kept beside the project's point file.
    static QString pathFor(const QString &pointFilePath);

    // A missing file holds nothing written; false when the file cannot be read whole.
    bool load(const QString &path);
    // Without anything written the file is removed.
    bool save(const QString &path, QString *error) const;

    // The ping as a writer is to take it: its height edits less those written, set as a ping
    // shift and beam corrections that apply. Pings are known by their place in the project's
    // point file.
    void sinceWritten(const Data::PingResult &ping, Data::PingResult &out) const;
    // The ping's edits as they now stand in the source.
    void noteWritten(const Data::PingResult &ping);

    bool empty() const { return m_pings.empty(); }

private:
    struct Written
    {
        float shift = 0.0f;
        std::vector<float> beams;
    };

    std::map<qint64, Written> m_pings;
};

} // namespace Tvl::Sp
