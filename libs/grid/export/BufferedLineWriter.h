#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class QMutex;

namespace Tvl::Grid::Export {

// Formats the lines of the text grid exports with printf-style formats straight into a fixed
// buffer and hands the buffer to the device in blocks of about 3.7 to 4 kilobytes. Numbers use
// "." as decimal separator whatever the locale. Formats may come from the user, so a format is
// used only when its conversions match the values given; otherwise the line is left out.
// A writer belongs to one thread; writers that share a device pass the same mutex.
class BufferedLineWriter
{
public:
    static constexpr int BufferSize = 4096;
    static constexpr int LineReserve = 400;
    static constexpr int FlushThreshold = BufferSize - LineReserve;
    static constexpr int MaxDoubles = 20;

    BufferedLineWriter();
    ~BufferedLineWriter();
    BufferedLineWriter(const BufferedLineWriter &) = delete;
    BufferedLineWriter &operator=(const BufferedLineWriter &) = delete;

    void setFormat(const QString &format);
    // Three fixed-point numbers with the given decimals, split by the separator, ended by CR LF.
    void setXyzFormat(char separator, int decimals);
    QByteArray format() const { return m_format; }

    // Each returns whether it wrote the buffer to the device.
    bool writeXyz(QIODevice &device, double x, double y, double z);
    bool writeIntDouble(QIODevice &device, int value, double number);
    // 1 to 20 values; other counts print nothing and return false.
    bool writeDoubles(QIODevice &device, const std::vector<double> &values);
    bool writeDoublesLocked(QIODevice &device, QMutex &mutex, const std::vector<double> &values);
    bool writeVariants(QIODevice &device, const QVariantList &values);
    // Types are QMetaType numbers: 2 int, 6 double, 10 text, 14/15 date-time as seconds since
    // 1970 UTC; other types print nothing but keep their separator.
    bool writeFields(QIODevice &device, const QList<int> &types, const QStringList &formats,
        const QVariantList &values, const QString &separator);

    bool flushIfFull(QIODevice &device, QMutex *mutex = nullptr);
    void flush(QIODevice &device, QMutex *mutex = nullptr);

    int fillPosition() const { return m_fill; }

private:
    enum class Args
    {
        Doubles,
        IntDouble,
        Int
    };
    // Whether the format's conversions are exactly `count` of the kinds given.
    static bool formatAccepts(const QByteArray &format, Args args, int count);
    bool printDoubles(QIODevice &device, QMutex *mutex, const QByteArray &format,
        const double *values, int count);
    bool printIntDouble(QIODevice &device, QMutex *mutex, const QByteArray &format, int value,
        double number);
    bool printInt(QIODevice &device, QMutex *mutex, const QByteArray &format, int value);
    // Appends what the print wrote; a text too long for the free space goes out on its own
    // after the buffer, so nothing is cut and nothing is written past the buffer.
    template<typename Print> void appendPrinted(QIODevice &device, QMutex *mutex, Print print);
    void appendBytes(QIODevice &device, QMutex *mutex, const char *data, int size);
    void writeOut(QIODevice &device, QMutex *mutex, const char *data, int size);

    QByteArray m_format;
    std::unique_ptr<std::array<char, BufferSize>> m_buffer;
    int m_fill = 0;
};

} // namespace Tvl::Grid::Export
