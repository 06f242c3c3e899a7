/*
 * Turns numbers and text into the lines of an export file and gathers them in a 4096-byte buffer.
 * The write calls check a printf format against its arguments, print at the fill position and then
 * pass the buffer to the device once more than 3696 bytes are used. The last lines stay in the
 * buffer until the caller calls flush, since the destructor writes nothing. The mutex is held just
 * for the device write, so writers sharing a device format in parallel, each in its own buffer.
 */
#include "grid/export/BufferedLineWriter.h"

#include "util/TimeText.h"

#include <QDateTime>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace Tvl::Grid::Export {

namespace {

// printf follows LC_NUMERIC, which a Qt program takes from the environment; the export files
// always use ".", so every print runs under the C locale of this thread.
class CNumericScope
{
public:
    CNumericScope()
    {
        // Built on first use and shared by all scopes. uselocale changes the calling thread alone,
        // so other threads keep their own decimal separator.
        static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
        if (cLocale != nullptr) {
            m_previous = uselocale(cLocale);
        }
    }
    ~CNumericScope()
    {
        // Null means the C locale could not be made and nothing was switched. Otherwise the thread
        // gets back exactly what it had, which may be the handle for "follow the global locale".
        if (m_previous != nullptr) {
            uselocale(m_previous);
        }
    }
    CNumericScope(const CNumericScope &) = delete;
    CNumericScope &operator=(const CNumericScope &) = delete;

private:
    locale_t m_previous = nullptr;
};

// These conversions take a double from the argument list. Others, such as %s or %n, would make
// printf read the argument as a different type.
bool isDoubleConversion(char c)
{
    return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a'
        || c == 'A';
}

} // namespace

BufferedLineWriter::BufferedLineWriter()
    : m_buffer(std::make_unique<std::array<char, BufferSize>>())
{
    m_buffer->fill(0);
}

BufferedLineWriter::~BufferedLineWriter() = default;

// The format is stored unchecked. Each write compares it with its own arguments, so a format that
// does not fit shows up as missing lines.
void BufferedLineWriter::setFormat(const QString &format)
{
    m_format = format.toLocal8Bit();
}

void BufferedLineWriter::setXyzFormat(char separator, int decimals)
{
    char text[128];
    const CNumericScope scope;
    // This print produces a format: each %% leaves one percent sign. Separator ';' and 2 decimals
    // give "%.2f;%.2f;%.2f" followed by CR LF.
    const int n = std::snprintf(text, sizeof text, "%%.%df%c%%.%df%c%%.%df\r\n", decimals,
        separator, decimals, separator, decimals);
    // snprintf returns the length it wanted, or a negative number on failure. The bound to 0..127
    // keeps the copy inside text in both cases.
    m_format = QByteArray(text, qBound(0, n, static_cast<int>(sizeof text) - 1));
}

// Reads the format as printf would: flags, width, precision, conversion letter. For "%d;%.2f" with
// IntDouble and count 2, the d is accepted at found 0, the f at found 1, and found ends at 2. A
// '*' width is refused, because it is no digit and so is tested as the conversion letter.
bool BufferedLineWriter::formatAccepts(const QByteArray &format, Args args, int count)
{
    int found = 0;
    const char *p = format.constData();
    while (*p != 0) {
        if (*p++ != '%') {
            continue;
        }
        // "%%" prints a percent sign and takes no argument, so it is not counted.
        if (*p == '%') {
            ++p;
            continue;
        }
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0' || *p == '\'') {
            ++p;
        }
        while (*p >= '0' && *p <= '9') {
            ++p;
        }
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') {
                ++p;
            }
        }
        const bool intWanted = args == Args::Int || (args == Args::IntDouble && found == 0);
        if (intWanted) {
            if (*p != 'd' && *p != 'i') {
                return false;
            }
        } else {
            // %lf means the same as %f to printf. Integers get no such leave, because %ld would
            // read a long where an int is passed.
            if (*p == 'l') {
                ++p;
            }
            if (!isDoubleConversion(*p)) {
                return false;
            }
        }
        // A '%' at the very end fails the letter test above, so this step cannot run past the
        // terminator.
        ++p;
        ++found;
    }
    return found == count;
}

template<typename Print>
void BufferedLineWriter::appendPrinted(QIODevice &device, QMutex *mutex, Print print)
{
    const CNumericScope scope;
    // m_fill stays below BufferSize, as both append methods accept only texts shorter than the
    // free space. So room is at least 1.
    const int room = BufferSize - m_fill;
    const int n = print(m_buffer->data() + m_fill, static_cast<size_t>(room));
    if (n < 0) {
        return;
    }
    // n leaves out the terminating zero, which needs a byte too. With 3696 bytes filled, room is
    // 400: a text of 399 characters fits, one of 400 would lose its last.
    if (n < room) {
        m_fill += n;
        return;
    }
    // Too long for the free space: print it on its own and keep the order of the lines.
    QByteArray line(n + 1, '\0');
    // The print runs a second time here, so it must give the same text again. The cut text of the
    // first try lies behind m_fill and is ignored.
    print(line.data(), static_cast<size_t>(line.size()));
    flush(device, mutex);
    writeOut(device, mutex, line.constData(), n);
}

void BufferedLineWriter::appendBytes(QIODevice &device, QMutex *mutex, const char *data, int size)
{
    if (size <= 0) {
        return;
    }
    if (size < BufferSize - m_fill) {
        std::memcpy(m_buffer->data() + m_fill, data, static_cast<size_t>(size));
        m_fill += size;
        return;
    }
    flush(device, mutex);
    writeOut(device, mutex, data, size);
}

// A mutex passed here is held for one write. Blocks end where a print ended, so rows of other
// writers fall between lines, provided the format ends its line.
void BufferedLineWriter::writeOut(QIODevice &device, QMutex *mutex, const char *data, int size)
{
    // Device errors are the caller's to find (for example at commit of a save file).
    if (mutex != nullptr) {
        const QMutexLocker lock(mutex);
        device.write(data, size);
    } else {
        device.write(data, size);
    }
}

bool BufferedLineWriter::printDoubles(QIODevice &device, QMutex *mutex, const QByteArray &format,
    const double *values, int count)
{
    // The count is tested before the copy because v has 20 slots. A matching format then reads
    // just the slots that were filled.
    if (count < 1 || count > MaxDoubles || !formatAccepts(format, Args::Doubles, count)) {
        return false;
    }
    // Every slot is passed; printf ignores the arguments the format does not use.
    std::array<double, MaxDoubles> v {};
    std::copy(values, values + count, v.begin());
    const char *f = format.constData();
    appendPrinted(device, mutex, [&](char *out, size_t size) {
        return std::snprintf(out, size, f, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
            v[9], v[10], v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18], v[19]);
    });
    return true;
}

bool BufferedLineWriter::printIntDouble(QIODevice &device, QMutex *mutex,
    const QByteArray &format, int value, double number)
{
    if (!formatAccepts(format, Args::IntDouble, 2)) {
        return false;
    }
    const char *f = format.constData();
    appendPrinted(device, mutex,
        [&](char *out, size_t size) { return std::snprintf(out, size, f, value, number); });
    return true;
}

bool BufferedLineWriter::printInt(QIODevice &device, QMutex *mutex, const QByteArray &format,
    int value)
{
    if (!formatAccepts(format, Args::Int, 1)) {
        return false;
    }
    const char *f = format.constData();
    appendPrinted(device, mutex,
        [&](char *out, size_t size) { return std::snprintf(out, size, f, value); });
    return true;
}

// The result tells whether a block went to the device, not whether the line was accepted: a format
// that does not take three doubles leaves the line out silently.
bool BufferedLineWriter::writeXyz(QIODevice &device, double x, double y, double z)
{
    const double v[3] = {x, y, z};
    printDoubles(device, nullptr, m_format, v, 3);
    return flushIfFull(device, nullptr);
}

bool BufferedLineWriter::writeIntDouble(QIODevice &device, int value, double number)
{
    printIntDouble(device, nullptr, m_format, value, number);
    return flushIfFull(device, nullptr);
}

bool BufferedLineWriter::writeDoubles(QIODevice &device, const std::vector<double> &values)
{
    if (values.empty() || values.size() > MaxDoubles) {
        return false;
    }
    printDoubles(device, nullptr, m_format, values.data(), static_cast<int>(values.size()));
    return flushIfFull(device, nullptr);
}

bool BufferedLineWriter::writeDoublesLocked(QIODevice &device, QMutex &mutex,
    const std::vector<double> &values)
{
    if (values.empty() || values.size() > MaxDoubles) {
        return false;
    }
    // The mutex goes to both calls, because a line too long for the free space is written to the
    // device during the print already.
    printDoubles(device, &mutex, m_format, values.data(), static_cast<int>(values.size()));
    return flushIfFull(device, &mutex);
}

bool BufferedLineWriter::writeVariants(QIODevice &device, const QVariantList &values)
{
    std::vector<double> numbers;
    numbers.reserve(static_cast<size_t>(values.size()));
    for (const QVariant &value : values) {
        // A value that does not convert becomes 0.0, so the later columns keep their places.
        numbers.push_back(value.toDouble());
    }
    return writeDoubles(device, numbers);
}

// Builds one line field by field, with a format per field instead of m_format. Types {2, 10},
// formats {"%d"}, values {7, "A"} and separator ";" give "7;A" and CR LF.
bool BufferedLineWriter::writeFields(QIODevice &device, const QList<int> &types,
    const QStringList &formats, const QVariantList &values, const QString &separator)
{
    const QByteArray sep = separator.toLatin1();
    const int count = types.size();
    for (int i = 0; i < count; ++i) {
        // The types set the number of fields; the other lists may be shorter. An empty format has
        // no conversion and is refused for a number, which leaves the field empty.
        const QString format = i < formats.size() ? formats.at(i) : QString();
        const QVariant value = i < values.size() ? values.at(i) : QVariant();
        switch (types.at(i)) {
        case QMetaType::Int:
            printInt(device, nullptr, format.toLocal8Bit(), value.toInt());
            break;
        case QMetaType::Double: {
            const double number = value.toDouble();
            printDoubles(device, nullptr, format.toLocal8Bit(), &number, 1);
            break;
        }
        case QMetaType::QString: {
            const QByteArray text = value.toString().toLatin1();
            appendBytes(device, nullptr, text.constData(), text.size());
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QTime: {
            const double seconds = value.toDouble();
            // NaN and infinity have no millisecond count that llround could return, so the field
            // stays empty.
            if (std::isfinite(seconds)) {
                const auto ms = static_cast<qint64>(std::llround(seconds * 1000.0));
                const QByteArray text
                    = Util::formatDateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), format)
                          .toLatin1();
                appendBytes(device, nullptr, text.constData(), text.size());
            }
            break;
        }
        default:
            break;
        }
        if (i + 1 < count) {
            appendBytes(device, nullptr, sep.constData(), sep.size());
        }
    }
    appendBytes(device, nullptr, "\r\n", 2);
    return flushIfFull(device, nullptr);
}

// The threshold leaves 400 bytes free for the next line: a fill of 3696 stays, 3697 goes out. It
// is asked between lines, so a block is not cut inside one.
bool BufferedLineWriter::flushIfFull(QIODevice &device, QMutex *mutex)
{
    if (m_fill <= FlushThreshold) {
        return false;
    }
    writeOut(device, mutex, m_buffer->data(), m_fill);
    m_fill = 0;
    return true;
}

// Writes whatever is left, below the threshold too. With an empty buffer the device is not called,
// so repeated calls are harmless.
void BufferedLineWriter::flush(QIODevice &device, QMutex *mutex)
{
    if (m_fill > 0) {
        writeOut(device, mutex, m_buffer->data(), m_fill);
        m_fill = 0;
    }
}

} // namespace Tvl::Grid::Export
