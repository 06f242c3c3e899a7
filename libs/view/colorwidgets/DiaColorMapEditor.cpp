/*
 * Edits one colour map in a dialog: a list changes the stops and a colour scale beside it previews
 * them. A map comes from a file, an import or the dialog for new maps, and showMap() puts it into
 * both views. The list holds the working copy, which is what gets saved. m_modified guards that
 * copy: replacing the map or closing the dialog first goes through maybeSave() or saveColorMap(),
 * and either can stop the action. m_fileName is empty while the map has no file of its own.
 */
#include "view/colorwidgets/DiaColorMapEditor.h"

#include "ui_DiaColorMapEditor.h"
#include "view/colorwidgets/ColorWidgetResources.h"
#include "view/colorwidgets/DiaNewColorMap.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

namespace Tvl::View {

namespace {

const QString kSettingsGroup = QStringLiteral("DiaColorMapEditor");

} // namespace

DiaColorMapEditor::DiaColorMapEditor(const QString &path, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DiaColorMapEditor>())
{
    // Must come before setupUi(), since images that the form takes from the bundle are looked up
    // while it is being built.
    registerColorWidgetResources();
    ui->setupUi(this);
    connect(ui->btnNew, &QPushButton::clicked, this, &DiaColorMapEditor::newColorMap);
    connect(ui->btnImport, &QPushButton::clicked, this, &DiaColorMapEditor::importColorMap);
    connect(ui->btnOK, &QPushButton::clicked, this, &DiaColorMapEditor::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &DiaColorMapEditor::reject);
    connect(ui->widgetList, &WidgetColorStopList::modified, this, &DiaColorMapEditor::onStopsModified);
    connect(ui->widgetList, &WidgetColorStopList::exploreButtonPressed, this,
        &DiaColorMapEditor::openColorMapFolder);
    connect(ui->widgetList, &WidgetColorStopList::invertButtonPressed, this,
        &DiaColorMapEditor::invertColors);
    QSettings settings;
    // On the first run there is no stored value; restoreGeometry() then rejects the empty array
    // and the form's own size stays.
    restoreGeometry(settings.value(kSettingsGroup + QStringLiteral("/geometry")).toByteArray());

    // Taken from the path even if the file cannot be read, because saving and opening the folder
    // need it in any case.
    m_folder = QFileInfo(path).absolutePath();
    loadFile(path);
}

// Defined here, where the form class is complete, as deleting it through the smart pointer
// requires.
DiaColorMapEditor::~DiaColorMapEditor() = default;

QString DiaColorMapEditor::colorMapName() const
{
    // Only the last suffix is cut, so "Rain.v2.xml" gives "Rain.v2". The result is empty for a new
    // or imported map until it is saved.
    return QFileInfo(m_fileName).completeBaseName();
}

bool DiaColorMapEditor::askYesNo(const QString &title, const QString &text)
{
    // Closing the box with Escape counts as No.
    return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DiaColorMapEditor::showCritical(const QString &text)
{
    QMessageBox::critical(this, tr("Color Map Editor"), text);
}

QString DiaColorMapEditor::chooseSaveFile(const QString &proposal)
{
    return QFileDialog::getSaveFileName(
        this, tr("Save Color Map File"), proposal, tr("Color Map (*.xml)"));
}

QString DiaColorMapEditor::chooseImportFile(const QString &start)
{
    return QFileDialog::getOpenFileName(this, tr("Import Color Map File"), start,
        tr("Reson PDS ColorMap (*.col);;Color Map (*.xml)"));
}

bool DiaColorMapEditor::runNewColorMapDialog(ColorStopList &stops)
{
    DiaNewColorMap dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Assigned only on acceptance, so a cancelled dialog leaves the caller's stops as they were.
    stops = dialog.colorStops();
    return true;
}

void DiaColorMapEditor::showMap(const ColorMap &map)
{
    ui->widgetList->setColorMap(map);
    ui->lbColorScale->setColorMap(map);
}

bool DiaColorMapEditor::loadFile(const QString &path)
{
    ColorMap map;
    // Reading into a local map keeps the shown map and m_fileName unchanged when the file cannot
    // be read.
    if (!map.readXml(path))
        return false;
    showMap(map);
    m_fileName = path;
    ui->edtFileName->setText(QDir::toNativeSeparators(path));
    return true;
}

bool DiaColorMapEditor::maybeSave()
{
    if (!m_modified)
        return true;
    // True means that the caller may go on, either because the changes were saved or because the
    // user gave them up. If the user wants to save but the saving fails or is cancelled, the
    // result is false and the changes still count as unsaved.
    if (askYesNo(tr("Color Map Editor"), tr("Changes were made to the current Color Map, save changes?"))
        && !saveColorMap())
        return false;
    m_modified = false;
    return true;
}

bool DiaColorMapEditor::saveColorMap()
{
    if (ui->widgetList->colorMap().stops.size() < 2) {
        showCritical(tr("A color map should contain at least two entries."));
        return false;
    }
    const QString name =
        m_fileName.isEmpty() ? QStringLiteral("New Color Map.xml") : QFileInfo(m_fileName).fileName();
    // The proposal is in m_folder even if the map was loaded from elsewhere: "/other/Rain.xml" is
    // offered as "Rain.xml" in m_folder.
    const QString path = chooseSaveFile(m_folder + QLatin1Char('/') + name);
    if (path.isEmpty())
        return false;
    // The collections read their own folder only: a file elsewhere is offered nowhere.
    if (QFileInfo(path).absolutePath() != m_folder
        && !askYesNo(tr("Save Color Map File"),
            tr("Warning: Only color map files save inside the Tarvelin application data folder "
               "can be used, continue anyway?")))
        return false;
    if (!writeFile(path)) {
        showCritical(tr("Color Map File failed to save."));
        return false;
    }
    // The state changes only after a successful write, so each early return above leaves the map
    // modified and under its former name.
    m_modified = false;
    m_fileName = path;
    ui->edtFileName->setText(path);
    return true;
}

bool DiaColorMapEditor::writeFile(const QString &path)
{
    const ColorMap map = ui->widgetList->colorMap();
    if (map.stops.size() < 2 || !map.writeXml(path))
        return false;
    // Records that a file was written during this dialog; cancelling later does not take it back.
    m_saved = true;
    return true;
}

void DiaColorMapEditor::storeGeometry()
{
    QSettings settings;
    settings.setValue(kSettingsGroup + QStringLiteral("/geometry"), saveGeometry());
}

void DiaColorMapEditor::accept()
{
    storeGeometry();
    // Without changes the dialog closes and writes nothing.
    if (!m_modified) {
        QDialog::accept();
        return;
    }
    if (ui->widgetList->colorMap().stops.size() < 2) {
        showCritical(tr("A color map should contain at least two entries."));
        return;
    }
    // If the user cancels the file choice or the writing fails, the dialog stays open with the
    // changes intact.
    if (saveColorMap())
        QDialog::accept();
}

void DiaColorMapEditor::reject()
{
    storeGeometry();
    // Escape and the window's close button end up here too, so they also ask before changes are
    // lost.
    if (!m_modified || maybeSave())
        QDialog::reject();
}

void DiaColorMapEditor::newColorMap()
{
    if (!maybeSave())
        return;
    ColorStopList stops;
    if (!runNewColorMapDialog(stops))
        return;
    // The new stops take over the smoothing set in the list; this has to be read before showMap()
    // gives the list another map.
    stops.setAllBlend(ui->widgetList->isSmoothed());
    ColorMap map;
    map.stops = stops;
    showMap(map);
    // Without a file name, saving proposes "New Color Map.xml" and not the file of the previous
    // map.
    m_fileName.clear();
    ui->edtFileName->setText(tr("<new Color map>"));
    m_modified = true;
}

void DiaColorMapEditor::importColorMap()
{
    if (!maybeSave())
        return;
    const QString path = chooseImportFile(m_fileName);
    if (path.isEmpty())
        return;
    bool ok = false;
    // "depth.col" is read by importColFile(), while "depth.xml" goes through loadFile().
    if (QFileInfo(path).suffix().contains(QLatin1String("col"))) {
        ColorMap map;
        ok = map.importColFile(path);
        if (ok)
            showMap(map);
    } else {
        ok = loadFile(path);
    }
    // loadFile() has set the name to the imported file. Clearing it makes the map count as new, so
    // that saving does not propose the source's name.
    m_fileName.clear();
    if (ok) {
        m_modified = true;
        ui->edtFileName->setText(tr("<new Color map>"));
    } else {
        ui->edtFileName->clear();
        showCritical(tr("Import Failed, please check format."));
    }
}

void DiaColorMapEditor::onStopsModified(const ColorMap &map)
{
    m_modified = true;
    ui->lbColorScale->setColorMap(map);
}

void DiaColorMapEditor::openColorMapFolder()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("file:///") + m_folder));
}

void DiaColorMapEditor::invertColors()
{
    if (!askYesNo(tr("Color Map Editor"), tr("Invert Order of Colors?")))
        return;
    // Inverts a copy and shows it as a whole, so the list and the preview change together.
    ColorMap map = ui->widgetList->colorMap();
    map.stops.invert(false);
    showMap(map);
    m_modified = true;
}

} // namespace Tvl::View
