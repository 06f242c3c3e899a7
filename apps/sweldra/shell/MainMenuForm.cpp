/*
 * Builds the main window's menus and tool bars and finds their entries again by object name. The
 * constructor creates the menus first, which records each table action in m_bindings; the tool
 * bars then pick their actions from those bindings, so the same QAction serves both places. The
 * undo and redo actions come from the caller and are not in the bindings, so they are handed to
 * both build steps. Names that match nothing are skipped without a message.
 */
#include "shell/MainMenuForm.h"

#include "grid/widgets/CellAttributeComboBoxes.h"
#include "grid/widgets/ImageIcons.h"
#include "shell/MenuItem.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Codes 1 .. 14 of the grid cell attributes and the actions that show them.
const char *const attributeActions[] = { nullptr, "actionShow_Mean", "actionShow_Min",
    "actionShow_Max", "actionShow_Span", "actionShow_95_Confidence", "actionShow_Count",
    "actionShow_RejectCount", "actionShow_SurveyAccuracy", "actionShow_Reference",
    "actionShow_Diff_Mean", "actionShow_Corrected_95_Confidence", "actionShow_Intensity",
    "actionShow_Diff_Max", "actionShow_Diff_Min" };

// A positive attributeImage wins over the icon path, which is then not looked at.
QIcon iconOf(const MenuItem &item)
{
    if (item.attributeImage > 0)
        return Tvl::Grid::layerKindIcon(item.attributeImage);
    // Images the program does not carry leave the entry without one.
    if (item.icon && QFile::exists(QString::fromLatin1(item.icon)))
        return QIcon(QString::fromLatin1(item.icon));
    return QIcon();
}

} // namespace

// buildMenus has to run before buildToolBars: with m_bindings still empty, action would find
// nothing and the bars would lack their table entries.
MainMenuForm::MainMenuForm(QMainWindow &window, QAction *undo, QAction *redo)
    : m_window(window)
{
    Tvl::Grid::registerImageIcons();
    m_window.resize(1039, 771);
    m_window.setIconSize(QSize(32, 32));
    m_window.setDockNestingEnabled(false);
    // This replaces the whole set of dock options, so docks can be tabbed but are neither nested
    // nor animated.
    m_window.setDockOptions(QMainWindow::AllowTabbedDocks);
    m_window.setUnifiedTitleAndToolBarOnMac(true);
    m_window.setAccessibleDescription(QStringLiteral("Main Program Functionality"));
    buildMenus(undo, redo);
    buildToolBars(undo, redo);
}

// Walks the table once, so a submenu's line must come before the lines that name it as their menu;
// otherwise those entries are dropped. Submenus join the same lookup as the top menus and can
// therefore hold further submenus.
void MainMenuForm::buildMenus(QAction *undo, QAction *redo)
{
    QHash<QString, QMenu *> menus;
    std::size_t topCount = 0;
    const TopMenu *tops = topMenus(topCount);
    for (std::size_t i = 0; i < topCount; ++i) {
        QMenu *top = m_window.menuBar()->addMenu(QString::fromLatin1(tops[i].title));
        top->setObjectName(QString::fromLatin1(tops[i].name));
        menus.insert(top->objectName(), top);
    }
    std::size_t count = 0;
    const MenuItem *items = mainMenuItems(count);
    for (std::size_t i = 0; i < count; ++i) {
        const MenuItem &item = items[i];
        QMenu *parent = menus.value(QString::fromLatin1(item.menu));
        if (!parent)
            continue;
        switch (item.kind) {
        case MenuItem::Separator:
            parent->addSeparator();
            break;
        case MenuItem::UndoRedo:
            parent->addAction(undo);
            parent->addAction(redo);
            parent->addSeparator();
            break;
        case MenuItem::Submenu: {
            QMenu *sub = parent->addMenu(QString::fromLatin1(item.text));
            sub->setObjectName(QString::fromLatin1(item.name));
            // The object name belongs to the menu and not to its menu action, so a submenu is
            // found through menu and not through action.
            menus.insert(sub->objectName(), sub);
            break;
        }
        case MenuItem::Action: {
            // The window is the parent and deletes the action; the menus and tool bars only refer
            // to it.
            auto *entry = new QAction(QString::fromUtf8(item.text), &m_window);
            entry->setObjectName(QString::fromLatin1(item.name));
            entry->setIcon(iconOf(item));
            if (item.shortcut)
                entry->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            // An application-wide shortcut also works while another of the program's windows is
            // active; Qt's default is limited to the action's own window.
            if (item.flags & MenuItem::AppWide)
                entry->setShortcutContext(Qt::ApplicationShortcut);
            if (item.toolTip)
                entry->setToolTip(QString::fromUtf8(item.toolTip));
            // Checkable comes before checked, because only a checkable action can be checked.
            entry->setCheckable(item.flags & MenuItem::Checkable);
            entry->setChecked(item.flags & MenuItem::Checked);
            parent->addAction(entry);
            // The address of the table line is kept, so the table must live at least as long as
            // this form.
            m_bindings.append({ entry, &item });
            break;
        }
        }
    }
    // The menus the form names with an icon of their own.
    if (QMenu *geo = menu(QStringLiteral("menuGeo_Locators")))
        geo->setIcon(QIcon(QStringLiteral(":/images/GeoMarker.png")));
    if (QMenu *explore = menu(QStringLiteral("menuExplore")))
        explore->setIcon(QIcon(QStringLiteral(":/images/WindowsExplorer.png")));
    // The undo pair sits behind a leading separator that only shows once something precedes it.
    if (QMenu *edit = menu(QStringLiteral("menuEdit")))
        edit->setSeparatorsCollapsible(true);
}

// An empty name stands for a separator. A name without a table action adds nothing, so a misspelt
// one shows up only as a gap in the bar.
void MainMenuForm::addActions(QToolBar *bar, const QStringList &names) const
{
    for (const QString &name : names) {
        if (name.isEmpty())
            bar->addSeparator();
        else if (QAction *entry = action(name))
            bar->addAction(entry);
    }
}

void MainMenuForm::buildToolBars(QAction *undo, QAction *redo)
{
    m_main = m_window.addToolBar(QStringLiteral("Main"));
    m_main->setObjectName(QStringLiteral("mainToolBar"));
    addActions(m_main,
        { QStringLiteral("actionProject_Properties"), QStringLiteral("actionNew_Project"),
            QStringLiteral("actionAdd_Files"), QStringLiteral("actionOpen_Project"),
            QStringLiteral("actionRecent_Projects"), QString(),
            QStringLiteral("actionMouseModeMeasuring_Tool"),
            QStringLiteral("actionMouseModeRejectArea"),
            QStringLiteral("actionMouseModeAddGeoLocator"),
            QStringLiteral("actionMouseModeSelectArea"), QStringLiteral("actionLoad_Recent_Area"),
            QString(), QStringLiteral("actionStatistics"), QString() });
    m_main->addAction(undo);
    m_main->addAction(redo);

    m_grid = m_window.addToolBar(QStringLiteral("Grid"));
    m_grid->setObjectName(QStringLiteral("GridToolBar"));
    addActions(m_grid, { QStringLiteral("actionView_Properties") });
    m_attributes = new QComboBox(m_grid);
    m_attributes->setObjectName(QStringLiteral("GridAttributeCombo"));
    m_attributes->setMaxVisibleItems(13);
    Tvl::Grid::fillAttributeComboBox(m_attributes, true, true, true, true);
    // Measured once the bar already holds its first action, so the combo box is at least as tall
    // as the bar wanted to be with that entry.
    m_attributes->setMinimumHeight(m_grid->sizeHint().height());
    m_grid->addWidget(m_attributes);
    addActions(m_grid,
        { QStringLiteral("actionAutoScale"), QStringLiteral("actionRefresh"),
            QStringLiteral("actionZoom_All"), QStringLiteral("actionZoom_Selected_Line"),
            QStringLiteral("actionZoom_InspectionArea") });

    m_validation = m_window.addToolBar(QStringLiteral("Validation Rects"));
    m_validation->setObjectName(QStringLiteral("ValRectToolBar"));
    addActions(m_validation,
        { QStringLiteral("actionSetup_ValidationRects"),
            QStringLiteral("actionShow_ValidationRectangles") });
}

// Uses the same bindings as the other bars, so an entry's enabled and checked state agrees
// wherever it appears.
void MainMenuForm::fillFilterToolBar(QToolBar *bar) const
{
    bar->setWindowTitle(QStringLiteral("Filtering"));
    addActions(bar,
        { QStringLiteral("actionFilter_InspectionArea"), QStringLiteral("actionFilter_All"),
            QStringLiteral("actionFilter_Selection"), QStringLiteral("actionFilter_Selected_Line"),
            QStringLiteral("actionFilter_Advanced"), QString(),
            QStringLiteral("actionShow_FilterPreview"), QString(),
            QStringLiteral("actionReset_Flags"), QStringLiteral("actionReject_Points") });
    if (m_attributes)
        m_attributes->setFont(bar->font());
}

// Searches the table actions in menu order and returns the first match; undo, redo and the
// submenus' own actions are not among them.
QAction *MainMenuForm::action(const QString &name) const
{
    for (const Binding &binding : m_bindings)
        if (binding.action->objectName() == name)
            return binding.action;
    return nullptr;
}

QMenu *MainMenuForm::menu(const QString &name) const
{
    // Searches the window's children at every depth, since a submenu is a child of its parent menu
    // and not of the window itself.
    return m_window.findChild<QMenu *>(name);
}

QString MainMenuForm::attributeActionName(int attribute)
{
    // The array has 15 places and its first is null, so codes outside 1 to 14 must stop here. Code
    // 9, for example, gives actionShow_Reference, and code 0 gives an empty string.
    if (attribute < 1 || attribute > 14)
        return QString();
    return QString::fromLatin1(attributeActions[attribute]);
}

QAction *MainMenuForm::attributeAction(int attribute) const
{
    const QString name = attributeActionName(attribute);
    return name.isEmpty() ? nullptr : action(name);
}
