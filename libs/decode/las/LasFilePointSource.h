#pragma once

#include "decode/las/ILasPointSource.h"
#include "util/MappedFile.h"

namespace Tvl::Decode {

// Uncompressed LAS point records read straight from the mapped file.
class LasFilePointSource : public ILasPointSource
{
public:
    LasFilePointSource() = default;
    ~LasFilePointSource() override;

    bool open(const QString &path, const LasHeader &header, QString &error) override;
    void close() override;
    bool readPoint(quint64 index, LasPoint &point) override;
    qint64 lostAt() const override { return m_file.lostAt(); }
    qint64 cutAt() const override { return m_file.cutAt(); }

private:
    Util::MappedFile m_file;
    LasHeader m_header;
};

} // namespace Tvl::Decode
