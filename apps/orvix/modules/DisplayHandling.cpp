#include "modules/DisplayHandling.h"

#include <QMainWindow>

namespace Display {

Handling::Handling(QMainWindow *mainWindow, ModuleContainer *container)
    : m_dockingWindow(new QMainWindow(mainWindow))
    , m_container(container)
{
    m_dockingWindow->setObjectName(QStringLiteral("DockingMainWindow"));
    m_dockingWindow->setWindowFlags(Qt::Widget);
}

Handling::~Handling() = default;

QVector<qint32> Handling::subscribedKinds() const
{
    return {};
}

void Handling::saveDisplaySets(bool) { }

void Handling::deleteAllDisplays() { }

} // namespace Display
