#pragma once

#include "decode/las/ILasPointWrapper.h"
#include "decode/las/LasBeamPoint.h"

namespace Tvl::Data {
struct PingBeam;
}

namespace Tvl::Decode {

struct LaszipHeader;
struct LaszipLibrary;
struct LaszipPoint;

// The edited copy of a LAZ (or LAS) file through LASzip, compressed like the input. Points
// after the last ping given are copied unchanged.
class LaszipUpdateWrapper : public ILasPointWrapper
{
public:
    LaszipUpdateWrapper();
    ~LaszipUpdateWrapper() override;
    LaszipUpdateWrapper(const LaszipUpdateWrapper &) = delete;
    LaszipUpdateWrapper &operator=(const LaszipUpdateWrapper &) = delete;

    bool opensOnFirstPing() const override { return false; }
    bool isUsable() const override { return true; }
    bool isOpen() const override { return m_reader && m_writer; }
    bool openFile(const QString &path, double refX, double refY, double refZ) override;
    bool writePing(const Data::PingResult &ping, bool accepted, bool rejected) override;
    bool closeFile() override;
    QString errorText() const override { return m_error; }

private:
    LasPointCopy copyPoint(const Data::PingBeam *beam);
    bool closeHandles();

    const LaszipLibrary *m_library;
    void *m_reader = nullptr;
    void *m_writer = nullptr;
    const LaszipHeader *m_header = nullptr;
    LaszipPoint *m_point = nullptr;
    quint64 m_count = 0;
    quint64 m_next = 0;
    QString m_output;
    QString m_partPath;
    QString m_error;
};

} // namespace Tvl::Decode
