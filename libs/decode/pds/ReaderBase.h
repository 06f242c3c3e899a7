#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace Tvl::Platform {
class IPdsKit;
}

namespace Tvl::Decode::PDS {

// One device of one data kind of an open PDS file.
struct DataSource
{
    quint64 dataHandle = 0;
    quint16 dataKind = 0;
    int deviceNumber = 0;
    QString name;
    int blocksRead = 0;
    int blockCount = 0;

    // What the systems and items of the device carry.
    int slotId() const { return int(dataKind) * 65535 + deviceNumber; }
};

// A PDS file opened through the data-access kit, with one data source per device of each
// data kind the reader asks for, and their blocks taken in that order.
class ReaderBase
{
public:
    virtual ~ReaderBase();
    ReaderBase(const ReaderBase &) = delete;
    ReaderBase &operator=(const ReaderBase &) = delete;

    // Closes first; false when the kit cannot open the file.
    bool openFile(const QString &path);
    bool hasFile() const { return m_file != 0; }
    void closeFile();

    const DataSource *findDataSource(quint16 kind, int device) const;
    QString deviceDisplayName(const DataSource &source) const;
    const std::vector<DataSource> &dataSources() const { return m_sources; }
    const QString &fileName() const { return m_fileName; }
    QString errorString() const;
    int blocksPercent() const;

protected:
    // Null stands for a missing kit.
    explicit ReaderBase(std::unique_ptr<Platform::IPdsKit> kit);

    // The kinds read, in the order their devices are listed.
    virtual std::vector<quint16> dataKinds() const = 0;

    // The next block of the sources from the current one on, with its time in seconds; null
    // at the end. The block is counted read when the caller calls blockDone.
    DataSource *nextBlock(double &seconds);
    void blockDone(DataSource &source);
    // Every source starts again with its first block.
    void rewindSources();

    Platform::IPdsKit *kit() const { return m_kit.get(); }
    quint64 fileHandle() const { return m_file; }

private:
    void listDataSources();
    void closeDataHandles();

    std::unique_ptr<Platform::IPdsKit> m_kit;
    std::vector<DataSource> m_sources;
    size_t m_current = 0;
    int m_blocksRead = 0;
    int m_blocksTotal = 0;
    quint64 m_file = 0;
    QString m_infoText1;
    QString m_infoText2;
    QString m_fileName;
    QString m_infoText5;
};

} // namespace Tvl::Decode::PDS
