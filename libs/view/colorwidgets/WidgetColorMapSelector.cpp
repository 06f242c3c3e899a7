/*
 * Keeps its own collection of maps in step with a combo box and the files of one folder.
 * setColorMapCollection() has to come first, since paths, tool tips and reloads rest on the folder
 * and collection it sets. A user's pick is signalled with the map's name; the edit button runs the
 * modal editor on that map's file and, if something was changed or saved, rereads the folder.
 */
#include "view/colorwidgets/WidgetColorMapSelector.h"

#include "view/colorwidgets/ColorMapComboBox.h"
#include "view/colorwidgets/ColorWidgetResources.h"
#include "view/colorwidgets/DiaColorMapEditor.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace Tvl::View {

WidgetColorMapSelector::WidgetColorMapSelector(QWidget *parent)
    : QWidget(parent), m_combo(new ColorMapComboBox(this)), m_edit(new QToolButton(this))
{
    // Comes before the icon below, which is read from a resource path.
    registerColorWidgetResources();
    m_combo->setMaxVisibleItems(25);
    m_combo->setToolTip(tr("Select Color Map"));
    m_edit->setIcon(QIcon(QStringLiteral(":/Resources/EditPen.png")));
    m_edit->setToolTip(tr("Edit Color Map"));
    m_edit->setMaximumHeight(m_combo->sizeHint().height());
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    layout->addWidget(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &WidgetColorMapSelector::onCurrentIndexChanged);
    connect(m_edit, &QToolButton::clicked, this, &WidgetColorMapSelector::onEditClicked);
}

void WidgetColorMapSelector::setColorMapCollection(
    const QString &folder, const ColorMapCollection *collection)
{
    m_folder = folder;
    m_edited = false;
    // A given collection is assigned to the member, so the pointer isn't kept. After an edit
    // onEditClicked() replaces it with what the folder holds.
    if (collection)
        m_collection = *collection;
    else
        m_collection.loadFolder(folder, false);
    m_combo->fillFromCollection(m_collection);
    updateGeometry();
}

bool WidgetColorMapSelector::setCurrentName(const QString &name)
{
    // The blocker also keeps onCurrentIndexChanged() from running, so the tool tip has to be set
    // by hand below.
    const QSignalBlocker blocker(m_combo);
    const int index = m_combo->findData(name);
    if (index < 0)
        return false;
    m_combo->setCurrentIndex(index);
    m_combo->setToolTip(toolTipText());
    return true;
}

QString WidgetColorMapSelector::currentName() const
{
    return m_combo->currentName();
}

QString WidgetColorMapSelector::currentFilePath() const
{
    return m_folder + QLatin1Char('/') + currentName() + QStringLiteral(".xml");
}

QString WidgetColorMapSelector::toolTipText() const
{
    const ColorMap *map = m_collection.findColorMap(currentName());
    if (!map)
        return tr("Select ColorMap");
    // A map named Terrain with stops from 0 to 120.5 ends in "Terrain [0.00 - 120.50]".
    const auto [lo, hi] = map->stops.valueRange();
    return tr("Color Map:") + currentName() + QStringLiteral(" [") + QString::number(lo, 'f', 2)
        + QStringLiteral(" - ") + QString::number(hi, 'f', 2) + QLatin1Char(']');
}

void WidgetColorMapSelector::onCurrentIndexChanged()
{
    m_combo->setToolTip(toolTipText());
    emit selectionChanged(currentName());
}

WidgetColorMapSelector::EditResult WidgetColorMapSelector::runEditor(const QString &path)
{
    // The editor lives only for this call, so its answers are copied into the result before it is
    // destroyed.
    DiaColorMapEditor editor(path, this);
    EditResult result;
    result.accepted = editor.exec() == QDialog::Accepted;
    result.modified = editor.isModified();
    result.saved = editor.wasSaved();
    result.name = editor.colorMapName();
    return result;
}

void WidgetColorMapSelector::onEditClicked()
{
    const EditResult result = runEditor(currentFilePath());
    // A cancelled editor may still have saved a file earlier, so saved counts by itself. Accepting
    // without a change leaves everything as it is.
    if (!((result.accepted && result.modified) || result.saved))
        return;
    m_collection.loadFolder(m_folder, false);
    m_combo->fillFromCollection(m_collection);
    QString name = currentName();
    // Only an accepted editor moves the selection to the map it ended on, which may not be the one
    // it was opened with. After a cancel the signal carries the box's current name.
    if (result.accepted) {
        name = result.name;
        m_combo->setCurrentName(name);
    }
    // Set before the signal, so that receivers already see isEdited() as true.
    m_edited = true;
    emit modified(name);
}

} // namespace Tvl::View
