#pragma once

#include "decode/files/TvlFileHeader.h"
#include "decode/heave/IDelayedHeaveReader.h"

#include <memory>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Decode::DelayedHeave {

// Reads the delayed-heave records (type 10) of the suite's own heave files. The records are
// read once from the cursor on; open the file again to read them again.
class TvlHveReader : public IDelayedHeaveReader
{
public:
    static constexpr int recordType = 10;
    static constexpr int recordSize = 42;

    TvlHveReader();
    ~TvlHveReader() override;

    QString fileExtension() const override;
    static QString fileFilter();

    bool open(const QString &path) override;
    void close() override;
    bool isOpen() const override;
    bool readRange(std::vector<DelayedHeaveSample> &out, double startTime, double endTime,
        Util::IProgress *progress) override;

    // The next delayed-heave record at the cursor; false at the end.
    bool readNext(DelayedHeaveSample &sample);
    // The cursor's place in the data in whole percent.
    int progress() const;
    const TvlFileHeader &header() const { return m_header; }
    // Empty while the file held what was read; else names the file another program cut shorter
    // while it was read (or whose disk went away) and the byte from which it was not read.
    QString readError() const { return m_readError; }

private:

    std::unique_ptr<Util::MappedFile> m_file;
    const uchar *m_begin = nullptr;
    const uchar *m_cursor = nullptr;
    const uchar *m_end = nullptr;
    TvlFileHeader m_header;
    QString m_path;
    QString m_readError;
};

} // namespace Tvl::Decode::DelayedHeave
