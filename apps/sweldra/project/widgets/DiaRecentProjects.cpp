#include "project/widgets/DiaRecentProjects.h"

#include "util/StandardFolders.h"
#include "util/widgets/DocumentsFolder.h"
#include "util/widgets/WindowGeometry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString geometryKey = QStringLiteral("DiaRecentProjects/geometry");
constexpr int pictureSize = 115;
constexpr int rowSize = 125;

// The middle of the picture in a black frame.
QPixmap framedThumbnail(const QImage &picture)
{
    const int left = std::max(0, (picture.width() - pictureSize) / 2);
    const int top = std::max(0, (picture.height() - pictureSize) / 2);
    QPixmap cut = QPixmap::fromImage(picture.copy(left, top, pictureSize, pictureSize));
    QPainter painter(&cut);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(1, 1, cut.width() - 3, cut.height() - 3);
    return cut;
}

} // namespace

DiaRecentProjects::DiaRecentProjects(const RecentProjectList &list, bool startupMode,
    const QString &currentProjectPath, QWidget *parent)
    : QDialog(parent)
    , m_list(list)
    , m_startupMode(startupMode)
    , m_currentProjectPath(currentProjectPath)
{
    setObjectName(QStringLiteral("DiaRecentProjects"));
    resize(519, 468);
    setSizeGripEnabled(true);
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(new QLabel(QStringLiteral("Recent Projects:"), this), 0, 0, 1, 2);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableRecentProjects"));
    layout->addWidget(m_table, 1, 0, 1, 6);
    layout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0, 1, 2);
    m_open = new QPushButton(QStringLiteral("Open"), this);
    m_new = new QPushButton(QStringLiteral("New..."), this);
    m_browse = new QPushButton(QStringLiteral("Browse..."), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(m_open, 3, 2);
    layout->addWidget(m_new, 3, 3);
    layout->addWidget(m_browse, 3, 4);
    layout->addWidget(m_cancel, 3, 5);
    setTabOrder(m_table, m_open);
    setTabOrder(m_open, m_new);
    setTabOrder(m_new, m_browse);
    setTabOrder(m_browse, m_cancel);
    m_open->setEnabled(false);
    setWindowIcon(QIcon(QStringLiteral(":/images/edit-history-3.png")));
    if (m_startupMode) {
        setWindowTitle(QStringLiteral("Load Project"));
    } else {
        setWindowTitle(QStringLiteral("Load Recent Project"));
        m_new->hide();
        m_browse->hide();
    }
    auto *remove = new QAction(QStringLiteral("Remove from list"), m_table);
    m_table->addAction(remove);
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove, &QAction::triggered, this, &DiaRecentProjects::OnRemoveRecentItem);
    connect(m_open, &QPushButton::pressed, this, &DiaRecentProjects::OnButtonOpen);
    connect(m_new, &QPushButton::pressed, this, &DiaRecentProjects::OnButtonNew);
    connect(m_browse, &QPushButton::pressed, this, &DiaRecentProjects::OnButtonBrowse);
    connect(m_cancel, &QPushButton::pressed, this, &DiaRecentProjects::OnButtonCancel);
    connect(
        m_table, &QTableWidget::itemSelectionChanged, this, &DiaRecentProjects::onSelectionChanged);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &DiaRecentProjects::onTableDoublClick);

    QSettings settings;
    Tvl::Util::restoreGeometry(this, settings, geometryKey);
    m_list.sortNewestFirst();
    fillTable();
}

void DiaRecentProjects::fillTable()
{
    m_table->clear();
    m_table->setRowCount(m_list.existingCount());
    m_table->setColumnCount(2);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    const QDateTime now = QDateTime::currentDateTime();
    int row = 0;
    for (std::size_t i = 0; i < m_list.entries().size(); ++i) {
        const RecentProjectEntry &entry = m_list.entries()[i];
        if (!entry.exists)
            continue;
        auto *picture = new QLabel(m_table);
        picture->setAlignment(Qt::AlignCenter);
        if (entry.thumbnail.isNull())
            picture->setText(QStringLiteral("<no thumbnail>"));
        else
            picture->setPixmap(framedThumbnail(entry.thumbnail));
        picture->setToolTip(entry.projectFilePath);
        m_table->setCellWidget(row, 0, picture);
        QString text = entry.projectName().toUpper() + QStringLiteral("\n\nLast Load: ")
            + entry.lastLoadText(now) + QStringLiteral("\nFile Count: ")
            + QString::number(entry.pointFileCount);
        if (entry.projectFilePath == m_currentProjectPath)
            text += QStringLiteral("\n[ACTIVE]");
        auto *item = new QTableWidgetItem(text);
        item->setToolTip(entry.projectFilePath);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setData(Qt::UserRole, int(i));
        m_table->setItem(row, 1, item);
        m_table->setRowHeight(row, rowSize);
        m_normalPointSize
            = item->font().pointSize() > 0 ? item->font().pointSize() : m_table->font().pointSize();
        ++row;
    }
    m_table->setColumnWidth(0, rowSize);
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    updateBoldText();
}

int DiaRecentProjects::entryOfRow(int row) const
{
    const QTableWidgetItem *item = row >= 0 ? m_table->item(row, 1) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

QString DiaRecentProjects::selectedPath() const
{
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return QString();
    const int entry = entryOfRow(selected.first()->row());
    if (entry < 0 || std::size_t(entry) >= m_list.entries().size())
        return QString();
    const QString path = m_list.entries()[std::size_t(entry)].projectFilePath;
    return path == m_currentProjectPath ? QString() : path;
}

void DiaRecentProjects::updateBoldText()
{
    if (m_normalPointSize <= 0)
        return;
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    const int selectedRow = selected.isEmpty() ? -1 : selected.first()->row();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem *item = m_table->item(row, 1);
        if (!item)
            continue;
        QFont font = item->font();
        const bool bold = row == selectedRow;
        font.setWeight(bold ? 75 : 50);
        font.setPointSize(bold ? int(m_normalPointSize * 1.2) : m_normalPointSize);
        item->setFont(font);
    }
}

void DiaRecentProjects::onSelectionChanged()
{
    m_open->setEnabled(!selectedPath().isEmpty());
    updateBoldText();
}

void DiaRecentProjects::OnButtonOpen()
{
    m_chosenProjectPath = selectedPath();
    accept();
}

void DiaRecentProjects::onTableDoublClick(int, int)
{
    OnButtonOpen();
}

void DiaRecentProjects::OnButtonBrowse()
{
    QString start = m_list.mostRecentProjectPath();
    if (start.isEmpty() || !QFileInfo::exists(start))
        start = Tvl::AppUtil::madeDocumentsFolder(this);
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Open Project"), start,
        QStringLiteral("Select Spatial Index (*.index)"));
    if (chosen.isEmpty())
        return;
    m_chosenProjectPath = QFileInfo(chosen).canonicalFilePath();
    accept();
}

void DiaRecentProjects::OnButtonNew()
{
    if (m_newProject && m_newProject(m_newProjectSetup))
        accept();
    else
        m_newProjectSetup = AddFilesSetup();
}

void DiaRecentProjects::OnButtonCancel()
{
    reject();
}

void DiaRecentProjects::OnRemoveRecentItem()
{
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return;
    const int position = entryOfRow(selected.first()->row());
    if (position < 0 || std::size_t(position) >= m_list.entries().size())
        return;
    m_list.remove(m_list.entries()[std::size_t(position)].projectFilePath);
    fillTable();
    int row = position;
    if (std::size_t(row) >= m_list.size() && row != 0)
        --row;
    if (row < m_table->rowCount())
        m_table->selectRow(row);
}

void DiaRecentProjects::storeGeometry()
{
    QSettings settings;
    Tvl::Util::saveGeometryRect(this, settings, geometryKey);
}

void DiaRecentProjects::accept()
{
    const bool newProject
        = !m_newProjectSetup.parentFolder.isEmpty() && !m_newProjectSetup.projectName.isEmpty();
    if (m_chosenProjectPath.isEmpty() && !newProject)
        return;
    storeGeometry();
    QDialog::accept();
}

void DiaRecentProjects::reject()
{
    storeGeometry();
    if (!m_new->isHidden()) {
        const bool quit = m_question
            ? m_question(this, QStringLiteral("Do you really want to quit?"))
            : QMessageBox::question(this, QStringLiteral("Sweldra"),
                  QStringLiteral("Do you really want to quit?"), QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::NoButton)
                == QMessageBox::Yes;
        if (!quit)
            return;
        QDialog::reject();
        QCoreApplication::exit(0);
        return;
    }
    QDialog::reject();
}
