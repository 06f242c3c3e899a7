#pragma once

#include "decode/las/ILasPointSource.h"


namespace Tvl::Decode {

struct LaszipLibrary;
struct LaszipPoint;

// Compressed points through the LASzip C interface, loaded at run time; without the
// library every open fails with "LASzip library not available".
class LaszipPointSource : public ILasPointSource
{
public:
    LaszipPointSource();
    ~LaszipPointSource() override;
    LaszipPointSource(const LaszipPointSource &) = delete;
    LaszipPointSource &operator=(const LaszipPointSource &) = delete;

    static bool isLibraryAvailable();

    bool open(const QString &path, const LasHeader &header, QString &error) override;
    void close() override;
    bool readPoint(quint64 index, LasPoint &point) override;

private:
    const LaszipLibrary *m_library; // not owned; null without the library
    void *m_reader = nullptr;
    const LaszipPoint *m_point = nullptr;
    quint64 m_nextIndex = 0;
    int m_pointFormat = 0;
};

} // namespace Tvl::Decode
