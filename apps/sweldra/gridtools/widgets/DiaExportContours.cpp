/*
 * Asks the user which contours to export, over which area and to which CAD file, and hands the
 * answers to the caller. The constructor builds the widgets with defaults and then lays the
 * choices of the last session over them. The path in the file field and the driver name in
 * m_format belong together and are set side by side. Accepting checks the input first; both ways
 * of closing store the choices. The caller reads the result through options() and areaSelection(),
 * and the export itself is not done here.
 */
#include "gridtools/widgets/DiaExportContours.h"

#include "geodesy/widgets/PolygonExportPrompts.h"
#include "geodesy/widgets/PolygonExporter.h"
#include "util/FilePaths.h"
#include "util/ListText.h"
#include "view/widgets/ContouringOptionsWidget.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const Group = "DiaExportContours/";
const char *const DefaultName = "ExportedContours";

// Puts each setting under one prefix, such as "DiaExportContours/LastExportFile", so that short
// names like "Base" cannot clash with those of other dialogs.
QString key(const char *name)
{
    return QLatin1String(Group) + QLatin1String(name);
}
} // namespace

// Null prompts are replaced by the standard ones, so chooseFile() can use m_prompts without a
// check. A caller that passes its own can answer the file question without showing a dialog.
DiaExportContours::DiaExportContours(const QString &exportFolder, bool hasSelectedArea,
    bool inspectionAreaHasPoints, const Tvl::Math::CRSDef &crs, QWidget *parent,
    std::shared_ptr<Tvl::GDALWrapper::IPolygonExportPrompts> prompts)
    : QDialog(parent)
    , m_exportFolder(exportFolder)
    , m_crs(crs)
    , m_format(QStringLiteral("DXF"))
    , m_prompts(prompts != nullptr ? std::move(prompts)
                                   : std::make_shared<Tvl::GDALWrapper::PolygonExportPrompts>())
{
    setObjectName(QStringLiteral("DiaExportContours"));
    setWindowTitle(tr("Export Contours to CAD"));
    setAccessibleName(QString());
    setAccessibleDescription(tr("Export Contours"));
    resize(511, 516);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_options = new Tvl::ViewLayers::ContouringOptionsWidget(this);
    m_options->setObjectName(QStringLiteral("widgetCO"));
    layout->addWidget(m_options);

    auto *areas = new QGroupBox(tr("Area Selection"), this);
    areas->setObjectName(QStringLiteral("groupBox_3"));
    auto *areaLayout = new QVBoxLayout(areas);
    // The buttons share the group box as parent, which makes them exclusive in Qt: checking one
    // clears the others, and areaSelection() relies on that.
    const auto radio = [areas, areaLayout](const QString &text, const char *name) {
        auto *button = new QRadioButton(text, areas);
        button->setObjectName(QLatin1String(name));
        areaLayout->addWidget(button);
        return button;
    };
    m_entire = radio(tr("Entire Survey"), "rbEntireSurvey");
    m_inspection = radio(tr("Inspection Area"), "rbInspectionArea");
    m_selected = radio(tr("Selected Area"), "rbSelectedArea");
    m_visible = radio(tr("Visible Chart View Area"), "rbVisibleArea");
    layout->addWidget(areas);

    auto *fileGroup = new QGroupBox(tr("Export CAD File"), this);
    fileGroup->setObjectName(QStringLiteral("groupBox"));
    auto *fileLayout = new QHBoxLayout(fileGroup);
    fileLayout->addWidget(new QLabel(tr("File:"), fileGroup));
    m_file = new QLineEdit(fileGroup);
    m_file->setObjectName(QStringLiteral("edtFile"));
    // The path cannot be typed, so it changes only where the code also decides on the format.
    m_file->setReadOnly(true);
    fileLayout->addWidget(m_file, 1);
    m_browse = new QToolButton(fileGroup);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setText(QStringLiteral("..."));
    fileLayout->addWidget(m_browse);
    layout->addWidget(fileGroup);
    layout->addStretch(1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // Only the text changes. The button keeps its accept role, so it still leads to accept().
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Export"));
    layout->addWidget(buttons);

    // The default path goes with the initial format "DXF". It has to be set before
    // restoreChoices(), which replaces both or neither.
    m_file->setText(QDir::toNativeSeparators(
        Tvl::Util::joinPath(m_exportFolder, QStringLiteral("ExportedContours.dxf"))));
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaExportContours::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaExportContours::reject);
    connect(m_browse, &QToolButton::clicked, this, &DiaExportContours::chooseFile);
    // The enabled states must be settled before restoreChoices(), which reads them to decide
    // whether a remembered area can still be chosen.
    m_selected->setEnabled(hasSelectedArea);
    m_inspection->setEnabled(inspectionAreaHasPoints);
    m_entire->setChecked(true);
    m_options->hideCellSize();
    restoreChoices();
}

DiaExportContours::~DiaExportContours() = default;

// For the caller to run once it knows which attributes the grid offers. The constructor does not
// fill the list itself, and it has restored the remembered options by then.
void DiaExportContours::fillCellAttributes(
    bool withReference, bool withCorrected95, bool withSurveyAccuracy, bool withIntensity)
{
    // The list is rebuilt: the remembered attribute goes back in when it is still offered.
    const Tvl::ViewLayers::ContouringOptions kept = m_options->options();
    m_options->fillCellAttributes(
        withReference, withCorrected95, withSurveyAccuracy, withIntensity);
    m_options->setOptions(kept);
}

void DiaExportContours::restoreChoices()
{
    QSettings settings;
    // On the first run the value is empty, restoreGeometry() changes nothing and the size from the
    // constructor stays.
    restoreGeometry(settings.value(key("geometry")).toByteArray());
    const QString file = settings.value(key("LastExportFile")).toString();
    const QString format = settings.value(key("LastExportFileFormat")).toString();
    // Path and format are taken only as a pair, and only while the folder still exists; the file
    // itself may be gone. Otherwise the default path and "DXF" remain.
    if (!file.isEmpty() && !format.isEmpty() && QFileInfo(file).absoluteDir().exists()) {
        m_file->setText(QDir::toNativeSeparators(file));
        m_format = format;
    }
    // A remembered area that is not available this time falls back to the entire survey, as does
    // an unknown number, so a disabled button is never left checked.
    switch (settings.value(key("AreaSelection")).toInt()) {
    case AreaInspection:
        (m_inspection->isEnabled() ? m_inspection : m_entire)->setChecked(true);
        break;
    case AreaSelected:
        (m_selected->isEnabled() ? m_selected : m_entire)->setChecked(true);
        break;
    case AreaVisible:
        m_visible->setChecked(true);
        break;
    default:
        m_entire->setChecked(true);
        break;
    }
    // A fresh options object supplies the fallback for each missing key, except for the levels,
    // which then come from an empty text. A stored number that cannot be parsed reads as 0, not as
    // the fallback.
    Tvl::ViewLayers::ContouringOptions o;
    o.cellAttribute = settings.value(key("CellAttribute"), o.cellAttribute).toInt();
    o.cellSize = settings.value(key("CellSize"), o.cellSize).toDouble();
    o.base = settings.value(key("Base"), o.base).toDouble();
    o.fixedInterval = settings.value(key("FixedInterval"), o.fixedInterval).toDouble();
    o.ignoreSmallContours
        = settings.value(key("IgnoreSmallContours"), o.ignoreSmallContours).toBool();
    o.minContourDimension
        = settings.value(key("MinContourDimension"), o.minContourDimension).toDouble();
    o.levels = Tvl::Util::textToDoubleList(settings.value(key("Levels")).toString());
    m_options->setOptions(o);
}

// Writes the same keys that restoreChoices() reads, so a new choice has to be added to both. The
// path is stored with forward slashes and turned back to native ones when shown.
void DiaExportContours::storeChoices()
{
    QSettings settings;
    settings.setValue(key("geometry"), saveGeometry());
    settings.setValue(key("LastExportFile"), QDir::fromNativeSeparators(m_file->text()));
    settings.setValue(key("LastExportFileFormat"), m_format);
    settings.setValue(key("AreaSelection"), areaSelection());
    const Tvl::ViewLayers::ContouringOptions o = m_options->options();
    settings.setValue(key("CellAttribute"), o.cellAttribute);
    settings.setValue(key("CellSize"), o.cellSize);
    settings.setValue(key("Base"), o.base);
    settings.setValue(key("FixedInterval"), o.fixedInterval);
    settings.setValue(key("IgnoreSmallContours"), o.ignoreSmallContours);
    settings.setValue(key("MinContourDimension"), o.minContourDimension);
    settings.setValue(key("Levels"), Tvl::Util::doubleListToText(o.levels, 5));
}

// Reads the widgets as they stand now. The values have passed validation only after accept(), and
// the chosen area is not included: the caller asks areaSelection() for it.
Tvl::Grid::Contouring::ContourExportOptions DiaExportContours::options() const
{
    const Tvl::ViewLayers::ContouringOptions o = m_options->options();
    Tvl::Grid::Contouring::ContourExportOptions out;
    out.CellAttribute = o.cellAttribute;
    out.CellSize = o.cellSize;
    out.Base = o.base;
    out.FixedInterval = o.fixedInterval;
    out.MinContourDimension = o.minContourDimension;
    out.IgnoreSmallContours = o.ignoreSmallContours;
    out.Levels.assign(o.levels.begin(), o.levels.end());
    out.driverName = m_format;
    out.outputPath = QDir::fromNativeSeparators(m_file->text());
    return out;
}

int DiaExportContours::areaSelection() const
{
    if (m_inspection->isChecked())
        return AreaInspection;
    if (m_selected->isChecked())
        return AreaSelected;
    if (m_visible->isChecked())
        return AreaVisible;
    // One button is always checked, so what is left here is the entire survey.
    return AreaEntireSurvey;
}

void DiaExportContours::chooseFile()
{
    // The exporter serves only to list the file filters and their drivers; nothing is written with
    // it.
    Tvl::GDALWrapper::PolygonExporter exporter(m_exportFolder, Qt::black, m_crs, parentWidget());
    QString selectedFilter;
    const QString filters = exporter.buildFilterList(m_format, selectedFilter);
    QString proposed = m_file->text();
    if (proposed.isEmpty())
        proposed = Tvl::Util::joinPath(m_exportFolder, QLatin1String(DefaultName));
    const QString chosen = m_prompts->saveFileName(
        this, tr("Select a filename for the exported contours"), proposed, filters, selectedFilter);
    // An empty name means the user cancelled; path and format stay as they were.
    if (chosen.isEmpty())
        return;
    m_file->setText(QDir::toNativeSeparators(chosen));
    // The filter picked in the prompt decides the driver. A filter without one gives an empty
    // string, and the earlier format is kept.
    const QString driver = exporter.filterDrivers().value(selectedFilter);
    if (!driver.isEmpty())
        m_format = driver;
}

// Each failed check returns before the base class is called, so the dialog stays open for a
// correction and nothing is stored.
void DiaExportContours::accept()
{
    QString message;
    if (!m_options->validate(message)) {
        QMessageBox::critical(this, QString(), message);
        return;
    }
    const QString file = m_file->text();
    if (file.isEmpty()) {
        QMessageBox::critical(
            this, QString(), tr("No Export Cad file selected, please select file."));
        return;
    }
    // The test looks for a part of the name, so a driver such as "LIBKML" is refused too. It also
    // catches a format restored from the settings.
    if (m_format.contains(QLatin1String("GML")) || m_format.contains(QLatin1String("KML"))) {
        QMessageBox::critical(
            this, QString(), tr("The selected CAD format is currently not supported. Sorry!"));
        return;
    }
    // Needed here because a default or remembered path never went through the file prompt. Any
    // answer but Yes, closing the box included, returns to the dialog.
    if (QFileInfo::exists(file)
        && QMessageBox::question(this, QString(), tr("The file already exists. Overwrite?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // Stored before the base class hides the dialog, so the geometry is that of the open window.
    storeChoices();
    QDialog::accept();
}

// Escape and the window's close button end up here as well, so choices are remembered even when
// nothing is exported. They are stored without validation.
void DiaExportContours::reject()
{
    storeChoices();
    QDialog::reject();
}
