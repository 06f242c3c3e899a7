#pragma once

#include "platform/hs2/IHs2Kit.h"

#include <QHash>

#include <vector>

namespace Tvl::Platform {

// A kit that serves the records given to it, for the tests of the code that calls the kit.
class Hs2KitSimulated : public IHs2Kit
{
public:
    // One record as the kit's buffer holds it; shorter records are zero-filled.
    void addFile(const QByteArray &latin1Path, const std::vector<QByteArray> &records);
    // A read of that record fails.
    void setFailingRecord(int recordIndex) { m_failingRecord = recordIndex; }

    bool isAvailable() const override;
    QString errorString() const override;
    int openHs2File(const QByteArray &latin1Path) override;
    void closeHs2File() override;
    bool readHs2RecordEx(int recordIndex, char *buffer) override;
    bool writeHs2FlagsEx(int recordIndex, const char *flags) override;
    bool updateHs2File() override;
    // The flags written for a record of the open file, as last given; empty when none.
    QByteArray writtenFlags(int recordIndex) const { return m_flags.value(recordIndex); }
    int updateCount() const { return m_updateCount; }

    int openCount() const { return m_openCount; }
    int closeCount() const { return m_closeCount; }

private:
    QHash<QByteArray, std::vector<QByteArray>> m_files;
    const std::vector<QByteArray> *m_open = nullptr;
    int m_failingRecord = -1;
    QHash<int, QByteArray> m_flags;
    int m_updateCount = 0;
    int m_openCount = 0;
    int m_closeCount = 0;
};

} // namespace Tvl::Platform
