#pragma once

#include <QString>

#include <memory>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Decode::Tide {

struct TideReaderSettings
{
    // 1 Caris/Hypack ".tid", 2 QINSy ".txt", 3 Hypack ".tdx".
    int format = 1;
    int timeOffset = 0; // seconds added to every time
    double scale = 1.0; // factor on every value
};

struct TideRecord
{
    double time = 0.0; // seconds since 1970, UTC
    double value = 0.0;
};

// Reads the water levels of other packages' tide tables, one per text line.
class TideReader
{
public:
    static constexpr int FormatTid = 1;
    static constexpr int FormatQinsy = 2;
    static constexpr int FormatTdx = 3;

    explicit TideReader(const TideReaderSettings &settings);
    virtual ~TideReader();

    static QString fileFilter();
    static int formatFromFileName(const QString &name);

    bool open(const QString &path);
    bool isOpen() const;
    void close();
    void rewind();
    // The record of the next line that parses; null at the end. Valid until the next call.
    const TideRecord *readNext();
    // Empty while the file held what was read; else names the file another program cut shorter
    // while it was read (or whose disk went away) and the byte from which it was not read.
    QString readError() const { return m_readError; }
    int progress() const;

    // One line by the format; false when it gives no record.
    bool parseLine(const QString &line, TideRecord &record) const;

private:
    TideReaderSettings m_settings;
    std::unique_ptr<Util::MappedFile> m_file;
    const uchar *m_start = nullptr;
    const uchar *m_cursor = nullptr;
    TideRecord m_record;
    QString m_path;
    QString m_readError;
};

} // namespace Tvl::Decode::Tide
