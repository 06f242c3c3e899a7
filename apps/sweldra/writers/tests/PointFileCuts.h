#pragma once

#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <string>
#include <vector>

namespace WriterFixtures {

// A point file cut by another program (an interrupted copy or sync): the bytes left, and the
// byte from which its pings are lost, the first byte a reader names.
struct PointFileCut
{
    std::string where;
    qint64 left = 0;
    qint64 lostFrom = 0;
};

// The cuts of an own result file that users meet: no byte left, inside the header, at its end,
// inside the first ping's record, at the end of a whole ping (a copy that stopped between two
// records) and inside the last ping's record.
inline std::vector<PointFileCut> pointFileCuts(const QByteArray &bytes)
{
    qint64 firstPing = -1;
    qint64 lastPing = -1;
    for (qint64 at = Tvl::Decode::TvlFileHeader::size; at + 5 <= bytes.size();) {
        quint32 length = 0;
        std::memcpy(&length, bytes.constData() + at, sizeof length);
        if (length == 0)
            break;
        if (quint8(bytes[int(at + 4)]) == Tvl::Decode::TvlRecordType::Ping) {
            if (firstPing < 0)
                firstPing = at;
            lastPing = at;
        }
        at += length;
    }
    std::vector<PointFileCut> cuts { { "empty", 0, 0 }, { "1 header byte", 1, 1 },
        { "100 header bytes", 100, 100 }, { "255 header bytes", 255, 255 } };
    // Cut where its pings begin: the header alone, which still counts them.
    if (firstPing >= 0)
        cuts.push_back({ "the header alone", Tvl::Decode::TvlFileHeader::size,
            Tvl::Decode::TvlFileHeader::size });
    if (firstPing >= 0)
        cuts.push_back({ "inside the first ping", firstPing + 10, firstPing });
    // Every byte left is a whole record's: only the index knows the last ping is gone.
    if (lastPing > firstPing)
        cuts.push_back({ "between two whole pings", lastPing, lastPing });
    if (lastPing > firstPing)
        cuts.push_back({ "inside the last ping", qint64(bytes.size()) - 1, lastPing });
    return cuts;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text a reader gives for the cut file at path.
inline QString cutText(const QString &nativePath, const PointFileCut &cut)
{
    return QStringLiteral("%1 changed while it was read (cut shorter, or its disk went away): the "
                          "pings from byte %2 on were not read")
        .arg(nativePath)
        .arg(cut.lostFrom);
}

} // namespace WriterFixtures
