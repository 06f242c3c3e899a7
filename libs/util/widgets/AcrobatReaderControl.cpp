#include "util/widgets/AcrobatReaderControl.h"

#include "platform/desktop/DesktopUrlOpener.h"

#include <QUrl>

namespace Tvl::Util {

AcrobatReaderControl::AcrobatReaderControl(std::shared_ptr<Platform::IUrlOpener> opener)
    : m_opener(opener ? std::move(opener) : std::make_shared<Platform::DesktopUrlOpener>())
{ }

AcrobatReaderControl::~AcrobatReaderControl() = default;

bool AcrobatReaderControl::open(const QString &path, const QString &destination)
{
    m_documentPath = path;
    QUrl url = QUrl::fromLocalFile(path);
    if (!destination.isEmpty())
        url.setFragment(QStringLiteral("nameddest=") + destination, QUrl::DecodedMode);
    m_accepted = m_opener->openUrl(url);
    return m_accepted;
}

bool AcrobatReaderControl::reconnect()
{
    return m_accepted;
}

int AcrobatReaderControl::status() const
{
    return 0;
}

bool AcrobatReaderControl::goToPage(int)
{
    return false;
}

bool AcrobatReaderControl::goToNamedDest(const QString &)
{
    return false;
}

} // namespace Tvl::Util
