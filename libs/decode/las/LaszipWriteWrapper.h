#pragma once

#include "decode/las/ILasPointWrapper.h"

namespace Tvl::Decode {

struct LaszipLibrary;

// A new file through LASzip (compressed or not). LASzip writes a hidden file beside the
// output, which replaces the output only when it was closed without error.
class LaszipWriteWrapper : public ILasPointWrapper
{
public:
    explicit LaszipWriteWrapper(bool compressed);
    ~LaszipWriteWrapper() override;
    LaszipWriteWrapper(const LaszipWriteWrapper &) = delete;
    LaszipWriteWrapper &operator=(const LaszipWriteWrapper &) = delete;

    bool opensOnFirstPing() const override { return true; }
    bool isUsable() const override { return m_handle != nullptr; }
    bool isOpen() const override { return m_open; }
    bool openFile(const QString &path, double refX, double refY, double refZ) override;
    bool writePing(const Data::PingResult &ping, bool accepted, bool rejected) override;
    bool closeFile() override;
    QString errorText() const override { return m_error; }

private:
    void drop();

    const LaszipLibrary *m_library;
    bool m_compressed;
    void *m_handle = nullptr;
    bool m_open = false;
    QString m_path;
    QString m_partPath;
    QString m_error;
};

} // namespace Tvl::Decode
