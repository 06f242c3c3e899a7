#pragma once

#include "decode/las/ILasPointWrapper.h"
#include "decode/las/LasWriter.h"

namespace Tvl::Decode {

// A new uncompressed LAS file, written without LASzip.
class LasDirectWriteWrapper : public ILasPointWrapper
{
public:
    bool opensOnFirstPing() const override { return true; }
    bool isUsable() const override { return true; }
    bool isOpen() const override { return m_writer.isOpen(); }
    bool openFile(const QString &path, double refX, double refY, double refZ) override;
    bool writePing(const Data::PingResult &ping, bool accepted, bool rejected) override;
    bool closeFile() override;
    QString errorText() const override { return m_writer.errorText(); }

private:
    LasWriter m_writer;
};

} // namespace Tvl::Decode
