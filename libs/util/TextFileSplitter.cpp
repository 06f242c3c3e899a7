#include "util/TextFileSplitter.h"

#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "util/MappedFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace Tvl::Util {

namespace {

// Progress and cancel are checked after every chunk.
constexpr quint64 ChunkSize = 10240;

} // namespace

TextFileSplitter::TextFileSplitter(const QString &inputPath, int partCount)
    : m_inputPath(inputPath)
    , m_partCount(partCount)
{ }

QString TextFileSplitter::partPath(const QString &inputPath, int part, int count)
{
    const int digits = QString::number(count).size();
    const QString suffix
        = QStringLiteral("_%1-%2").arg(part, digits, 10, QLatin1Char('0')).arg(count);
    return insertBeforeExtension(inputPath, suffix);
}

int TextFileSplitter::splitTextFile(IProgress *progress)
{
    MappedFile input = MappedFile::fromFileMapped(m_inputPath, true);
    if (!input.isOpen()) {
        return 2;
    }
    if (!isFolderWritable(QFileInfo(m_inputPath).absolutePath())) {
        return 5;
    }
    if (m_partCount < 1) {
        return 0;
    }

    const uchar *const start = input.begin();
    const uchar *const end = input.end();
    const quint64 total = static_cast<quint64>(input.size());
    const quint64 partSize = total / static_cast<quint64>(m_partCount);
    const uchar *pos = start;
    int result = 0;
    int filesWritten = 0;

    for (int i = 1; i <= m_partCount; ++i) {
        const QString outputPath = partPath(m_inputPath, i, m_partCount);
        QFile output(outputPath);
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Going on would leave the bytes of this part out, or report a short last part
            // as a success.
            result = 5;
            break;
        }
        if (progress != nullptr) {
            progress->setText(QStringLiteral("Creating Split File '%1' (%2/%3)")
                                  .arg(QFileInfo(outputPath).fileName())
                                  .arg(i)
                                  .arg(m_partCount));
        }
        bool writeOk = true;
        auto write = [&](const uchar *from, quint64 count) {
            if (output.write(reinterpret_cast<const char *>(from), static_cast<qint64>(count))
                != static_cast<qint64>(count)) {
                writeOk = false;
            }
        };
        if (partSize > 0) {
            quint64 written = 0;
            while (writeOk && static_cast<quint64>(end - pos) > ChunkSize) {
                write(pos, ChunkSize);
                pos += ChunkSize;
                written += ChunkSize;
                if (progress != nullptr
                    && progress->setProgress(
                        static_cast<int>(static_cast<quint64>(pos - start) * 100 / total))) {
                    result = 4;
                    break;
                }
                if (written >= partSize) {
                    break;
                }
            }
        }
        if (result == 0 && writeOk) {
            if (i < m_partCount) {
                const void *lineFeed = std::memchr(pos, '\n', static_cast<size_t>(end - pos));
                if (lineFeed != nullptr) {
                    const uchar *next = static_cast<const uchar *>(lineFeed) + 1;
                    write(pos, static_cast<quint64>(next - pos));
                    pos = next;
                }
            } else {
                write(pos, static_cast<quint64>(end - pos));
                pos = end;
            }
        }
        if (!output.flush()) {
            writeOk = false;
        }
        output.close();
        // This part reaches past where the input now ends (cut shorter, its disk gone): it
        // holds zeros from there on, and no later part can be had.
        if (input.endNow() < pos - start) {
            output.remove();
            result = 6;
            break;
        }
        if (!writeOk) {
            result = 5;
            break;
        }
        ++filesWritten;
        if (result != 0) {
            break;
        }
        if (pos == end) {
            if (filesWritten < m_partCount) {
                result = 1;
            }
            break;
        }
    }
    input.close();
    return result;
}

QString TextFileSplitter::splitResultMessage(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Splitting finished succesfully.");
    case 1:
        return QStringLiteral("Splitting resulted in less files then requested.\nThis occurs "
                              "when the ASCII lines are long and/or the files very small.");
    case 2:
        return QStringLiteral("The input file could not be opened.");
    case 3:
        return QStringLiteral("While splitting the LINEFEED terminator was not found!");
    case 4:
        return QStringLiteral("Cancelled by User!");
    case 5:
        return QStringLiteral("There is no permission to write in the folder!");
    case 6:
        return QStringLiteral("The input file changed while it was split: another program cut "
                              "it shorter, or its disk went away.");
    default:
        return QStringLiteral("An Unknown error occurred.");
    }
}

} // namespace Tvl::Util
