#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Tvl::Platform {
class IUrlOpener;
}

namespace Tvl::Util {

// The PDF reader that shows the manual. Here the desktop opens the document with the page or
// named destination in the address; there is no lasting conversation with the reader, so each
// request opens the document again.
class AcrobatReaderControl : public QObject
{
    Q_OBJECT

public:
    // Null: the desktop's own association.
    explicit AcrobatReaderControl(std::shared_ptr<Platform::IUrlOpener> opener = nullptr);
    ~AcrobatReaderControl() override;

    // Asks the desktop to show the document, at the destination when one is given. Path and
    // destination pass unchanged, whatever characters they hold.
    bool open(const QString &path, const QString &destination);
    // Whether the desktop took the last request: the document is shown.
    bool reconnect();
    // 0: no reader under control, 1: waiting for the reader, 2: ready. Always 0 here.
    int status() const;
    // Only for a reader under control; false here.
    bool goToPage(int page);
    bool goToNamedDest(const QString &destination);

    const QString &documentPath() const { return m_documentPath; }

private:
    QString m_documentPath;
    std::shared_ptr<Platform::IUrlOpener> m_opener;
    bool m_accepted = false;
};

} // namespace Tvl::Util
