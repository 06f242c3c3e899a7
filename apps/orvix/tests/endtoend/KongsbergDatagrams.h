#pragma once

#include "util/ByteReader.h"

#include <QByteArray>
#include <QSysInfo>

#include <vector>

namespace KongsbergDatagrams {

enum class Layout
{
    // .all: a length field before each datagram, not counting itself; the datagrams come
    // without it, as the sonar sends them.
    All,
    // KMALL: each datagram starts with its whole length.
    KmAll
};

// The datagrams of a little-endian Kongsberg file, one after another.
inline std::vector<QByteArray> datagramsOf(const QByteArray &file, Layout layout = Layout::All)
{
    const qint64 field = layout == Layout::All ? 4 : 0;
    std::vector<QByteArray> datagrams;
    Tvl::Util::ByteReader reader(file.constData(), file.size(), QSysInfo::LittleEndian);
    qint64 at = 0;
    while (at + 4 <= file.size()) {
        reader.seek(at);
        const qint64 length = reader.u32();
        if (length <= 4 - field || at + field + length > file.size())
            break;
        datagrams.push_back(file.mid(int(at + field), int(length)));
        at += field + length;
    }
    return datagrams;
}

} // namespace KongsbergDatagrams
