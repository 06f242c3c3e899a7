#pragma once

#include "tessik/readers/ILogFileReader.h"

#include <memory>

namespace Tvl::Decode {
class ReaderTvlRaw;
}

// The suite's own raw file: each recorded device packet goes to the tab of its device, with
// its record time; the file's devices are the recorded ports.
class LFRTvlRaw : public ILogFileReader
{
public:
    static constexpr int rawPacketRecord = 3;

    LFRTvlRaw();
    ~LFRTvlRaw() override;

    LogFileInfo open(const QString &path) override;
    void close() override;
    bool rewind() override;
    bool readNext(LogPacket &packet) override;

private:
    std::unique_ptr<Tvl::Decode::ReaderTvlRaw> m_reader;
};
