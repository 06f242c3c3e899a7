// Writes raw packets to the file named on the command line until it is killed, and
// reports on standard output how many records are complete in the file.

#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>

namespace {

// Every seventh packet is large, so that a kill can land inside a long write.
int payloadSize(qint64 index)
{
    return index % 7 == 3 ? 65536 : 80;
}

QByteArray payload(qint64 index)
{
    QByteArray bytes(payloadSize(index), static_cast<char>('a' + index % 26));
    Tvl::Util::ByteWriter writer(bytes);
    writer.i64(index);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <raw file>\n", argv[0]);
        return 2;
    }
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(QString::fromLocal8Bit(argv[1]), true))
        return 1;
    writer.writeHeader(Tvl::Decode::TvlFileHeader());

    // Gives up on its own after a minute, should nobody kill it.
    QElapsedTimer timer;
    timer.start();
    for (qint64 index = 0; timer.elapsed() < 60000; ++index) {
        const QByteArray bytes = payload(index);
        if (writer.writeRawPacket(1, 10101, 107, 1700000000.0 + index, double(index), bytes) == 0)
            return 1;
        if ((index + 1) % 64 == 0) {
            std::printf("%lld\n", static_cast<long long>(index + 1));
            std::fflush(stdout);
        }
    }
    return 0;
}
