#include "util/widgets/AboutboxToSystemMenu.h"

#include "util/FileVersionInfo.h"
#include "util/widgets/AboutText.h"
#include "util/widgets/IAboutPresenter.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace Tvl::AppUtil {

namespace {

const QString helpMenuName = QStringLiteral("menuHelp");

QMenu *helpMenu(QMainWindow *window)
{
    if (auto *menu = window->menuBar()->findChild<QMenu *>(helpMenuName))
        return menu;
    QMenu *menu = window->menuBar()->addMenu(QObject::tr("&Help"));
    menu->setObjectName(helpMenuName);
    return menu;
}

} // namespace

AboutboxToSystemMenu::AboutboxToSystemMenu(
    const QStringList &lines, QWidget *window, std::shared_ptr<IAboutPresenter> presenter)
    : QObject(window)
    , m_window(window)
    , m_lines(lines)
    , m_presenter(std::move(presenter))
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    if (!mainWindow)
        return;
    QMenu *menu = helpMenu(mainWindow);
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction *about = menu->addAction(
        QStringLiteral("About ") + Util::FileVersionInfo().productName + QStringLiteral("..."));
    about->setObjectName(QStringLiteral("actionAbout"));
    connect(about, &QAction::triggered, this, &AboutboxToSystemMenu::show);
}

AboutboxToSystemMenu::~AboutboxToSystemMenu() = default;

void AboutboxToSystemMenu::show()
{
    showAboutBox(m_lines, m_window, m_presenter.get());
}

void addAboutToSystemMenu(
    const QStringList &lines, QWidget *window, std::shared_ptr<IAboutPresenter> presenter)
{
    if (window)
        new AboutboxToSystemMenu(lines, window, std::move(presenter));
}

} // namespace Tvl::AppUtil
