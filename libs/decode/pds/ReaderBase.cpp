#include "decode/pds/ReaderBase.h"

#include "platform/pds/IPdsKit.h"

#include <QFileInfo>

#include <algorithm>

namespace Tvl::Decode::PDS {

ReaderBase::ReaderBase(std::unique_ptr<Platform::IPdsKit> kit)
    : m_kit(std::move(kit))
{ }

ReaderBase::~ReaderBase()
{
    closeFile();
}

QString ReaderBase::errorString() const
{
    if (!m_kit)
        return QStringLiteral("The PDS data-access kit is not available on this system.");
    return m_kit->errorString();
}

bool ReaderBase::openFile(const QString &path)
{
    closeFile();
    if (!m_kit)
        return false;
    m_file = m_kit->openFile(path);
    if (m_file == 0)
        return false;
    Platform::IPdsKit::FileInformation information;
    if (m_kit->getFileInformation(m_file, information)) {
        m_infoText1 = information.text1;
        m_infoText2 = information.text2;
        m_fileName = QFileInfo(information.path).fileName();
        m_infoText5 = information.text5;
    }
    listDataSources();
    return true;
}

void ReaderBase::closeDataHandles()
{
    for (const DataSource &source : m_sources)
        m_kit->closeData(source.dataHandle);
    m_sources.clear();
}

void ReaderBase::closeFile()
{
    if (m_file == 0)
        return;
    closeDataHandles();
    m_kit->closeFile(m_file);
    m_file = 0;
    m_current = 0;
    m_blocksRead = 0;
    m_blocksTotal = 0;
}

void ReaderBase::listDataSources()
{
    if (m_file == 0)
        return;
    m_blocksRead = 0;
    m_blocksTotal = 0;
    closeDataHandles();
    for (const quint16 kind : dataKinds()) {
        const int devices = m_kit->getNumDevices(m_file, kind);
        for (int device = 1; device <= devices; ++device) {
            const quint64 handle = m_kit->openData(m_file, kind, device);
            if (handle == 0)
                continue;
            DataSource source;
            source.dataHandle = handle;
            source.dataKind = kind;
            source.deviceNumber = device;
            source.blockCount = std::max(0, m_kit->nbrOfBlocks(handle));
            QString name;
            source.name
                = m_kit->getDeviceAttr(handle, QStringLiteral("UserName"), name) && !name.isEmpty()
                ? name
                : QStringLiteral("Device ") + QString::number(device);
            m_blocksTotal += source.blockCount;
            m_sources.push_back(source);
        }
    }
    m_current = 0;
}

const DataSource *ReaderBase::findDataSource(quint16 kind, int device) const
{
    for (const DataSource &source : m_sources)
        if (source.dataKind == kind && source.deviceNumber == device)
            return &source;
    return nullptr;
}

QString ReaderBase::deviceDisplayName(const DataSource &source) const
{
    const QString driver = m_kit ? m_kit->getDeviceDriverName(source.dataHandle) : QString();
    if (!driver.isEmpty())
        return driver;
    QString word;
    switch (source.dataKind) {
    case 1:
        word = QStringLiteral("Pos");
        break;
    case 3:
        word = QStringLiteral("Heading-");
        break;
    case 5:
        word = QStringLiteral("Vru");
        break;
    case 9:
        word = QStringLiteral("Mbe");
        break;
    case 13:
        word = QStringLiteral("Att");
        break;
    case 84:
        word = QStringLiteral("Laser");
        break;
    default:
        word = QStringLiteral("Unknown");
        break;
    }
    return word + QLatin1Char('-') + QString::number(source.deviceNumber);
}

int ReaderBase::blocksPercent() const
{
    if (m_blocksTotal <= 0)
        return 0;
    return std::min(100, int(qint64(m_blocksRead) * 100 / m_blocksTotal));
}

DataSource *ReaderBase::nextBlock(double &seconds)
{
    while (m_file != 0 && m_current < m_sources.size()) {
        DataSource &source = m_sources[m_current];
        const int mode
            = source.blocksRead == 0 ? Platform::IPdsKit::FirstBlock : Platform::IPdsKit::NextBlock;
        double milliseconds = 0.0;
        if (m_kit->getBlock(source.dataHandle, mode, milliseconds)) {
            seconds = milliseconds * 0.001;
            return &source;
        }
        ++m_current;
    }
    return nullptr;
}

void ReaderBase::rewindSources()
{
    m_current = 0;
    m_blocksRead = 0;
    for (DataSource &source : m_sources)
        source.blocksRead = 0;
}

void ReaderBase::blockDone(DataSource &source)
{
    ++source.blocksRead;
    ++m_blocksRead;
}

} // namespace Tvl::Decode::PDS
