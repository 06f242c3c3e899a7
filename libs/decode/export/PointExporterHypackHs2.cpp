#include "decode/export/PointExporterHypackHs2.h"

#include "data/results/PingResult.h"
#include "platform/hs2/Hs2KitLibrary.h"
#include "platform/hs2/IHs2Kit.h"
#include "util/FilePaths.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace Tvl::Decode {

PointExporterHypackHs2::PointExporterHypackHs2()
    : PointExporterHypackHs2(
        std::make_unique<Platform::Hs2KitLibrary>(), QCoreApplication::applicationFilePath())
{ }

PointExporterHypackHs2::PointExporterHypackHs2(
    std::unique_ptr<Platform::IHs2Kit> kit, const QString &programPath)
    : m_kit(std::move(kit))
    , m_programPath(programPath)
{ }

PointExporterHypackHs2::~PointExporterHypackHs2()
{
    close(CloseReopen);
}

QString PointExporterHypackHs2::checkAccess() const
{
    if (Util::hasFileWriteAccess(m_programPath))
        return QString();
    return QStringLiteral("Can not write to folder '") + QDir::toNativeSeparators(m_programPath)
        + QStringLiteral("'.\nThe Hypack Export requires write access to this folder for "
                         "temporary files.\nThis is probably due to the reason that you do not "
                         "have administrator rights for this folder.");
}

bool PointExporterHypackHs2::open(const QString &path, int mode, int /*selection*/, bool)
{
    close(CloseReopen);
    if (!m_kit || !m_kit->isAvailable() || mode == ModeCreate)
        return false;
    m_path = path;
    m_recordCount = m_kit->openHs2File(path.toLatin1());
    if (m_recordCount <= 0)
        m_recordCount = 0;
    return isOpen();
}

bool PointExporterHypackHs2::updatePing(const Data::PingResult &ping)
{
    if (!isOpen())
        return false;
    std::vector<char> flags(size_t(Platform::IHs2Kit::flagBufferSize), 1);
    for (const Data::PingBeam &point : ping.beams) {
        const int index = point.beamNumber - 1;
        if (index >= 0 && index < Platform::IHs2Kit::flagBufferSize)
            flags[size_t(index)] = (point.flags & Data::PingResult::BeamFlagRejected) ? 1 : 0;
    }
    return m_kit->writeHs2FlagsEx(int(ping.storedRecordPosition), flags.data());
}

bool PointExporterHypackHs2::close(int /*reason*/)
{
    if (!isOpen())
        return true;
    const bool updated = m_kit->updateHs2File();
    m_kit->closeHs2File();
    m_recordCount = 0;
    return updated;
}

} // namespace Tvl::Decode
