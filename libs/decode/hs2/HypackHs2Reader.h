#pragma once

#include "decode/files/IResultFileReader.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace Tvl::Platform {
class IHs2Kit;
}

namespace Tvl::Decode {

// Edited soundings of HS2 files, read through the HS2 reader kit record by record. The
// records carry times of day; the date is the file's earliest file date.
class HypackHs2Reader : public IResultFileReader
{
public:
    // The kit's library; without it every open fails.
    HypackHs2Reader();
    // A kit of the caller's choosing; null stands for a missing kit.
    explicit HypackHs2Reader(std::unique_ptr<Platform::IHs2Kit> kit);
    ~HypackHs2Reader() override;
    HypackHs2Reader(const HypackHs2Reader &) = delete;
    HypackHs2Reader &operator=(const HypackHs2Reader &) = delete;

    bool open(const QString &path) override;
    void close() override;
    int formatNumber() const override;
    bool isOpen() const override;
    bool readNextPing(Data::PingResult &ping) override;
    int progressPercent() const override;

    QString errorString() const { return m_error; }
    QDateTime fileDate() const { return m_fileDate; }

private:
    void convertRecord(Data::PingResult &ping) const;

    std::unique_ptr<Platform::IHs2Kit> m_kit;
    int m_recordCount = 0;
    bool m_open = false;
    int m_recordIndex = 0;
    QDateTime m_fileDate;
    std::vector<char> m_buffer;
    QString m_error;
};

} // namespace Tvl::Decode
