#include "util/widgets/HelpLauncher.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

namespace Tvl::Util {

HelpLauncher::HelpLauncher(
    const QString &documentPath, QObject *parent, std::shared_ptr<Platform::IUrlOpener> opener)
    : QObject(parent)
    , m_documentPath(documentPath)
    , m_control(std::move(opener))
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

HelpLauncher::~HelpLauncher() = default;

int HelpLauncher::showTopic(const QString &destination)
{
    if (!QFileInfo(m_documentPath).isFile())
        return NoDocument;
    if (m_control.status() == 0) {
        if (!m_control.open(m_documentPath, destination))
            return ReaderNotStarted;
        return m_control.reconnect() ? Shown : ReaderWithoutControl;
    }
    if (!destination.isEmpty())
        m_control.goToNamedDest(destination);
    else
        m_control.goToPage(1);
    return Shown;
}

QString HelpLauncher::failureMessage(int status, const QString &documentPath)
{
    switch (status) {
    case NoDocument:
        return documentPath
            + tr(" not Found. The PDF file should be part of the installation.");
    case ReaderNotStarted:
        return tr("No PDF Viewer installed. Please install Adobe Acrobat Reader.");
    default:
        return QString();
    }
}

QString HelpLauncher::focusDestination()
{
    for (const QWidget *widget = QApplication::focusWidget(); widget;
         widget = widget->parentWidget()) {
        if (!widget->accessibleDescription().isEmpty())
            return widget->accessibleDescription();
    }
    return QString();
}

bool HelpLauncher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (type == QEvent::ShortcutOverride) {
            // F1 then arrives as a key press even where a shortcut is bound to it.
            event->accept();
            return true;
        }
        showTopic(focusDestination());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Tvl::Util
