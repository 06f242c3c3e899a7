#include "widgets/paths/PathWidget.h"

#include "util/FilePaths.h"
#include "widgets/detail/WidgetResources.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace Tvl::Widgets {

namespace {

const char *const locationProperty = "Location";

QString locationText(int kind)
{
    switch (kind) {
    case PathWidgetSettings::ProjectDefault:
        return PathWidget::tr("Project Default");
    case PathWidgetSettings::PreviouslySelected:
        return PathWidget::tr("Previously selected");
    case PathWidgetSettings::FavoriteLocation:
        return PathWidget::tr("Favorite location");
    case PathWidgetSettings::BrowsedLocation:
        return PathWidget::tr("Browsed Location");
    default:
        return QString();
    }
}

QIcon locationIcon(int kind)
{
    switch (kind) {
    case PathWidgetSettings::ProjectDefault:
        return QIcon(QStringLiteral(":/images/folder-settings.png"));
    case PathWidgetSettings::PreviouslySelected:
        return QIcon(QStringLiteral(":/images/edit-history-3.png"));
    case PathWidgetSettings::FavoriteLocation:
        return QIcon(QStringLiteral(":/images/StarFilled.png"));
    case PathWidgetSettings::BrowsedLocation:
        return QIcon(QStringLiteral(":/images/Browsed.png"));
    default:
        return QIcon();
    }
}

} // namespace

PathWidget::PathWidget(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
    , m_menu(new QMenu(this))
{
    detail::registerWidgetResources();
    auto *layout = new QHBoxLayout;
    layout->setSpacing(5);
    m_edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_edit, &QLineEdit::editingFinished, this, &PathWidget::OnEditFinished);
    connect(m_edit, &QLineEdit::textEdited, this, &PathWidget::OnEdit);

    m_button->setText(tr("..."));
    m_button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_button->setMinimumWidth(
        m_button->iconSize().width() + m_button->fontMetrics().horizontalAdvance(m_button->text()));
    m_button->setPopupMode(QToolButton::MenuButtonPopup);
    m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_button->setArrowType(Qt::DownArrow);

    for (int kind = PathWidgetSettings::ProjectDefault; kind <= PathWidgetSettings::BrowsedLocation;
         ++kind) {
        QAction *action = m_menu->addAction(locationIcon(kind), locationText(kind));
        action->setProperty(locationProperty, kind);
        connect(action, &QAction::triggered, this, &PathWidget::OnMenuAction);
        action->setVisible(false);
    }
    m_button->setMenu(m_menu);

    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    setLayout(layout);
    connect(m_button, &QToolButton::clicked, this, &PathWidget::OnBrowse);
}

void PathWidget::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

void PathWidget::setSettings(const PathWidgetSettings &settings)
{
    m_settings = settings;
    m_settings.validate();
    updateMenu();
    selectLocation(m_settings.currentLocation);
}

void PathWidget::setMode(int mode)
{
    if (mode == m_settings.mode)
        return;
    if (mode == PathWidgetSettings::Folder)
        showPath(QFileInfo(currentPath()).absolutePath());
    else if (m_settings.mode == PathWidgetSettings::Folder)
        showPath(Util::joinPath(currentDirectory(), m_settings.fileName()));
    m_settings.mode = mode;
}

QString PathWidget::currentPath() const
{
    return QDir::fromNativeSeparators(m_edit->text());
}

QString PathWidget::currentDirectory() const
{
    if (m_settings.mode == PathWidgetSettings::Folder)
        return currentPath();
    return QFileInfo(currentPath()).absolutePath();
}

QString PathWidget::currentFileName() const
{
    if (m_settings.mode == PathWidgetSettings::Folder)
        return QString();
    return QFileInfo(currentPath()).fileName();
}

void PathWidget::showPath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    m_edit->setText(native);
    m_edit->setToolTip(native);
}

void PathWidget::setPath(const QString &path)
{
    showPath(path);
    if (m_settings.mode != PathWidgetSettings::Folder)
        m_settings.setFileName(path);
    OnEdit();
}

void PathWidget::setDisplayedPath(const QString &path)
{
    showPath(path);
}

void PathWidget::setSelectedFilter(const QString &filter)
{
    m_settings.selectFilter(filter);
}

QString PathWidget::selectedFilter() const
{
    return m_settings.selectedFilter();
}

int PathWidget::currentLocation() const
{
    return m_settings.currentLocation;
}

void PathWidget::selectLocation(int kind)
{
    m_settings.currentLocation = kind;
    const QString folder = m_settings.location(kind);
    if (m_settings.mode == PathWidgetSettings::Folder)
        showPath(folder);
    else
        showPath(Util::joinPath(folder, m_settings.fileName()));
    setIndicator(kind);
    emit LocationChanged();
}

void PathWidget::updateMenu()
{
    for (QAction *action : m_menu->actions())
        action->setVisible(m_settings.hasLocation(action->property(locationProperty).toInt()));
}

void PathWidget::setIndicator(int kind)
{
    QAction *indicator = m_edit->actions().isEmpty() ? nullptr : m_edit->actions().first();
    if (!indicator) {
        indicator = new QAction(m_edit);
        m_edit->addAction(indicator, QLineEdit::TrailingPosition);
    }
    indicator->setIcon(locationIcon(kind));
    indicator->setToolTip(locationText(kind));
}

void PathWidget::OnMenuAction()
{
    if (QObject *action = sender())
        selectLocation(action->property(locationProperty).toInt());
}

void PathWidget::OnEdit()
{
    QString p = currentPath();
    if (m_settings.mode != PathWidgetSettings::Folder)
        p = QFileInfo(p).absolutePath();
    if (currentPath().isEmpty() || p.isEmpty())
        return;
    int kind = PathWidgetSettings::NoLocation;
    for (const int candidate :
        { PathWidgetSettings::BrowsedLocation, PathWidgetSettings::ProjectDefault,
            PathWidgetSettings::FavoriteLocation, PathWidgetSettings::PreviouslySelected }) {
        if (m_settings.location(candidate) == p) {
            kind = candidate;
            break;
        }
    }
    m_settings.currentLocation = kind;
    setIndicator(kind);
}

void PathWidget::OnEditFinished()
{
    if (m_settings.mode == PathWidgetSettings::Folder)
        return;
    m_settings.setFileName(currentPath());
    showPath(currentPath());
}

QString PathWidget::runDialog(const QString &startPath)
{
    const QString caption = m_settings.caption();
    if (m_settings.mode == PathWidgetSettings::Folder) {
        return QFileDialog::getExistingDirectory(this,
            caption.isEmpty() ? tr("Select a Folder") : caption, startPath,
            QFileDialog::ShowDirsOnly);
    }
    const QString filter
        = m_settings.filterString().isEmpty() ? tr("All Files (*)") : m_settings.filterString();
    QString selected = m_settings.selectedFilter();
    QString path;
    if (m_settings.mode == PathWidgetSettings::OpenFile) {
        path = QFileDialog::getOpenFileName(
            this, caption.isEmpty() ? tr("Select a File") : caption, startPath, filter, &selected);
    } else {
        path = QFileDialog::getSaveFileName(this, caption.isEmpty() ? tr("Select a File") : caption,
            startPath, filter, &selected, QFileDialog::DontConfirmOverwrite);
    }
    if (!path.isEmpty())
        m_settings.selectFilter(selected);
    return path;
}

void PathWidget::OnBrowse()
{
    const QString start = currentPath();
    QString newPath;
    emit BrowseClicked(start, &newPath);
    if (newPath.isEmpty())
        newPath = runDialog(start);
    if (newPath.isEmpty())
        return;
    QString folder;
    QString name;
    if (m_settings.mode == PathWidgetSettings::Folder) {
        folder = newPath;
    } else {
        folder = QFileInfo(newPath).absolutePath();
        name = QFileInfo(newPath).fileName();
    }
    if (folder.isEmpty())
        return;
    showPath(newPath);
    m_settings.setLocation(folder, PathWidgetSettings::BrowsedLocation);
    m_settings.setFileName(name);
    setIndicator(PathWidgetSettings::BrowsedLocation);
    m_settings.currentLocation = PathWidgetSettings::BrowsedLocation;
    updateMenu();
    emit BrowseFinished(newPath, m_settings.selectedFilter());
}

PathWidgetSettings PathWidget::readSettings(QSettings &settings, const QString &key, int mode,
    const QString &projectDefaultFolder, const QString &defaultFilePath)
{
    PathWidgetSettings result(mode, projectDefaultFolder, defaultFilePath);
    result.load(settings, key);
    return result;
}

void PathWidget::saveSettings(QSettings &settings, const QString &key) const
{
    PathWidgetSettings copy = m_settings;
    copy.save(currentPath(), settings, key);
}

} // namespace Tvl::Widgets
