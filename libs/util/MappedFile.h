#pragma once

#include "util/MappingGuard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class QFile;

namespace Tvl::Util {

// Read access to a whole file as one block of bytes: files larger than the
// threshold are memory-mapped, smaller ones read into memory. A mapped file that another
// program cuts shorter, or whose disk goes away, reads as zeros from its first lost page on, and
// lostAt() tells where that is.
class MappedFile
{
public:
    static constexpr qint64 defaultThreshold = 0x8000000; // 128 MiB

    MappedFile();
    MappedFile(const QString &path, qint64 threshold);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    // mapAlways false maps every non-empty file; true reads a one-byte file.
    static MappedFile fromFileMapped(const QString &path, bool mapAlways);

    // Closes what is held first; false, with nothing open, when the file is
    // missing, empty, unreadable or cannot be mapped.
    bool open(const QString &path);
    // Maps any non-empty file whatever the threshold, and reads it where it cannot be mapped
    // (a file system without mappings); false as open. The mapping is read front to back.
    bool openMappedOrRead(const QString &path);
    // Why the last open of a file that is there failed, as the system says it ("Cannot
    // allocate memory" where the address space has no room for the mapping); empty when it
    // did not say.
    const QString &openError() const { return m_openError; }
    void close();
    bool isOpen() const { return m_begin != nullptr; }

    // Applies to the next open.
    void setThreshold(qint64 threshold) { m_threshold = threshold; }
    qint64 threshold() const { return m_threshold; }

    const uchar *begin() const { return m_begin; }
    const uchar *end() const { return m_end; }
    qint64 size() const { return m_end - m_begin; }
    bool isMapped() const { return m_mapped; }
    // From begin, the first byte that is no longer the file's; -1 while all are.
    qint64 lostAt() const { return m_guard.lostAt(); }
    // Where the file ends now when another program cut it shorter than the mapping; -1 while
    // it is not. The rest of the page a cut leaves reads as zeros without a fault, so lostAt()
    // may not see it. Asks the file system: for where a reading ended early.
    qint64 cutAt() const;
    // From begin, where the file's own bytes end now: size() while all are, else the first byte
    // lost or cut off. Asks the file system, so ask after reading: a record read before is the
    // file's only when it ends by here.
    qint64 endNow() const;

private:
    MappedFile(MappedFile &&other) noexcept;

    const uchar *m_begin = nullptr;
    const uchar *m_end = nullptr;
    bool m_mapped = false;
    QByteArray m_data;
    std::unique_ptr<QFile> m_file;
    MappingGuard m_guard;
    qint64 m_threshold = defaultThreshold;
    QString m_openError;
};

} // namespace Tvl::Util
