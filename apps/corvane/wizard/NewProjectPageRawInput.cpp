/*
 * Collects the raw data files in a list widget, which is the working copy while the page is open.
 * Adding filters the picked paths by detected type and updates the record's folder and raw type at
 * once, whereas the record's file list is rebuilt from the widget only in validatePage(). Changes
 * to the list emit completeChanged(), so that the wizard asks isComplete() again and updates its
 * Next button.
 */
#include "wizard/NewProjectPageRawInput.h"

#include "wizard/NewProject.h"

#include "decode/files/FileTypes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The raw types the program reads, in the order the dialog lists them.
const int rawTypes[] = { 5, 9, 10, 12, 14, 17, 18, 19, 23, 25 };

} // namespace

NewProjectPageRawInput::NewProjectPageRawInput(sNewProject *project, QWidget *parent)
    : QWizardPage(parent)
    , m_project(project)
{
    setTitle(tr("Select Raw Data Files  [Step 1]"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("Corvane supports various data formats. Select the data files that "
                               "were collected during the patch test survey. The selected files "
                               "will be copied to the project folder."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *group = new QGroupBox(tr("Data Files"), this);
    auto *groupLayout = new QHBoxLayout(group);
    m_list = new QListWidget(group);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long paths lose their beginning, so the file name stays visible.
    m_list->setTextElideMode(Qt::ElideLeft);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    groupLayout->addWidget(m_list);
    auto *buttons = new QVBoxLayout();
    auto *add = new QPushButton(tr("Add..."), group);
    auto *remove = new QPushButton(tr("Remove"), group);
    auto *removeAll = new QPushButton(tr("Remove All"), group);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(removeAll);
    buttons->addStretch();
    groupLayout->addLayout(buttons);
    layout->addWidget(group);
    connect(add, &QPushButton::clicked, this, &NewProjectPageRawInput::onAddFiles);
    connect(remove, &QPushButton::clicked, this, &NewProjectPageRawInput::onRemoveFiles);
    connect(removeAll, &QPushButton::clicked, this, &NewProjectPageRawInput::onRemoveAllFiles);
    // Shows the files that the record already holds when the wizard is opened.
    for (const QString &path : m_project->rawFiles)
        m_list->addItem(QDir::toNativeSeparators(path));
}

void NewProjectPageRawInput::onAddFiles()
{
    QStringList filters;
    QString selected;
    for (int type : rawTypes) {
        filters << Tvl::Decode::fileTypeFilter(type, true);
        // Preselects the filter of the last accepted raw type. If none matches, the string stays
        // empty and the dialog picks its own default.
        if (type == m_project->rawFileType)
            selected = filters.last();
    }
    addFiles(QFileDialog::getOpenFileNames(this, tr("Select Raw Data Files"), m_project->folder,
        filters.join(QStringLiteral(";;")), &selected));
}

void NewProjectPageRawInput::addFiles(const QStringList &paths)
{
    bool first = true;
    for (const QString &path : paths) {
        // The type comes from the file itself, not from the filter chosen in the dialog, so a
        // mixed selection is sorted out here.
        const int type = Tvl::Decode::detectFileType(path);
        if (!Tvl::Decode::isRawFileType(type))
            continue;
        m_list->addItem(QDir::toNativeSeparators(path));
        // Only the first accepted file counts: if the first of three paths is rejected, the second
        // sets folder and type. The flag starts anew with each call, so a later selection replaces
        // both.
        if (first) {
            m_project->folder = QFileInfo(path).absolutePath();
            m_project->rawFileType = type;
            first = false;
        }
    }
    emit completeChanged();
}

void NewProjectPageRawInput::onRemoveFiles()
{
    // Deleting an item also takes it out of the widget. selectedItems() returns a separate list,
    // so the loop is not disturbed by the removals.
    qDeleteAll(m_list->selectedItems());
    emit completeChanged();
}

void NewProjectPageRawInput::onRemoveAllFiles()
{
    m_list->clear();
    emit completeChanged();
}

bool NewProjectPageRawInput::isComplete() const
{
    return m_list->count() > 0;
}

bool NewProjectPageRawInput::validatePage()
{
    // Cleared first, so that coming back and pressing Next again does not append the files twice.
    // The order matters, as the name page takes date and folder from the first entry.
    m_project->rawFiles.clear();
    for (int i = 0; i < m_list->count(); ++i)
        m_project->rawFiles << QDir::fromNativeSeparators(m_list->item(i)->text());
    return isComplete();
}
