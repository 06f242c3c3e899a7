/*
 * Lets the user choose area, cell size, format, attribute and output file for a grid export and
 * hands the choice back as settings; the export itself does not run here. The constructor builds
 * the widgets, fills the lists from the context and then shows the given settings.
 * UpdateControls() brings visibility, enabled state and file extension in line with the chosen
 * format, attribute and area. exportSettings() reads the widgets into a new settings object, and
 * accept() checks that result and the target files before it stores the path and closes.
 */
#include "appwidgets/gridexport/DiaExportGrid.h"

#include "decode/formats/FormatChoices.h"
#include "decode/formats/FormatDefaults.h"
#include "decode/widgets/formats/FormatCombo.h"
#include "decode/widgets/formats/FormatCustomisation.h"
#include "geodesy/GdalDrivers.h"
#include "geodesy/export/RasterExportDrivers.h"
#include "grid/tools/StandardCellSizes.h"
#include "grid/view/Renderer.h"
#include "grid/widgets/CellAttributeComboBoxes.h"
#include "util/FilePaths.h"
#include "util/widgets/ScreenFit.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/combos/QColorComboBox.h"
#include "widgets/paths/PathWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Tvl::AppWidgets {

using Grid::Export::GridExportSettings;

namespace {

const QString keyGeometry = QStringLiteral("DiaExportGrid/geometry");
const QString keyUserFormat = QStringLiteral("DiaExportGrid/ASCIIUserDefinedFormat");
const QString keyPath = QStringLiteral("DiaExportGrid");
const QString userDefined = QStringLiteral("TARVELIN - USER-DEFINED");
const QString superOverlay = QStringLiteral("KMLSUPEROVERLAY");
// The data role after the user role marks the chart view's own attribute.
constexpr int FromViewRole = Qt::UserRole + 1;

// Attributes that use layer id 1 in exportSettings(). UpdateControls() turns the alternative cell
// size off for them, so a new attribute of this kind has to be added in both places.
bool isReferenceAttribute(int attribute)
{
    return attribute == 9 || attribute == 10 || attribute == 13 || attribute == 14;
}

} // namespace

DiaExportGrid::DiaExportGrid(
    const GridExportSettings &settings, const GridExportContext &context, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_context(context)
    , m_userFormats(2)
    , m_customisation(std::make_unique<Decode::Fmt::FormatCustomisation>())
{
    setObjectName(QStringLiteral("DiaExportGrid"));
    setWindowTitle(tr("Export Grid"));
    setSizeGripEnabled(true);

    m_lbDescription = new QLabel(
        tr("Export gridded data to file(s). Choose an area and the grid file properties."), this);
    m_lbDescription->setObjectName(QStringLiteral("lbDescription"));
    m_lbDescription->setWordWrap(true);

    auto *areaBox = new QGroupBox(tr("Export Area"), this);
    areaBox->setObjectName(QStringLiteral("groupBox"));
    areaBox->setWhatsThis(tr("Select the area from which you would like to edit points."));
    const auto radio = [areaBox](const char *name, const QString &text) {
        auto *button = new QRadioButton(text, areaBox);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    m_rbEntireSurvey = radio("rbEntireSurvey", tr("Entire Survey"));
    m_rbSurveyBoundary = radio("rbSurveyBoundary", tr("Survey Boundary"));
    m_rbInspectionArea = radio("rbInspectionArea", tr("Inspection Area"));
    m_rbSelectedArea = radio("rbSelectedArea", tr("Selected Area(s):"));
    m_cmbSelectedAreas = new Widgets::QCheckComboBox(areaBox);
    m_cmbSelectedAreas->setObjectName(QStringLiteral("cmbSelectedAreas"));
    m_rbVisibleArea = radio("rbVisibleArea", tr("Visible Chart View Area"));
    m_cbSepFiles = new QCheckBox(tr("Export Areas to individual files"), areaBox);
    m_cbSepFiles->setObjectName(QStringLiteral("cbSepFiles"));
    m_cbSepFiles->setToolTip(tr("When this option is selected the data in each areais exported to "
                                "its own file, file name uses the area description."));
    auto *areaLayout = new QGridLayout(areaBox);
    areaLayout->addWidget(m_rbEntireSurvey, 0, 0);
    areaLayout->addWidget(m_rbSurveyBoundary, 1, 0);
    areaLayout->addWidget(m_rbInspectionArea, 2, 0);
    areaLayout->addWidget(m_rbSelectedArea, 3, 0);
    areaLayout->addWidget(m_cmbSelectedAreas, 3, 1);
    areaLayout->addWidget(m_rbVisibleArea, 4, 0);
    areaLayout->addWidget(m_cbSepFiles, 5, 0, 1, 2);

    m_gbAlternative = new QGroupBox(tr("Use Alternative Cell Size and Alignment"), this);
    m_gbAlternative->setObjectName(QStringLiteral("gbAlternative"));
    m_gbAlternative->setCheckable(true);
    m_gbAlternative->setChecked(false);
    auto *remark = new QLabel(tr("The fastest export is from the project grid but if another cell "
                                 "size or alignment is required then specify it below."),
        m_gbAlternative);
    remark->setWordWrap(true);
    m_cmbCellSize = new QComboBox(m_gbAlternative);
    m_cmbCellSize->setObjectName(QStringLiteral("cmbCellSize"));
    // Editable so that sizes outside the standard list can be typed; exportSettings() parses the
    // text, not the entry's data.
    m_cmbCellSize->setEditable(true);
    m_rbCorner = new QRadioButton(tr("Origin On\nCell Corner\n(default)"), m_gbAlternative);
    m_rbCorner->setObjectName(QStringLiteral("rbCorner"));
    m_rbCorner->setToolTip(tr("For Example For 1x1 grid the cell centers are on EEE.5, NNN.5"));
    m_rbCorner->setIconSize(QSize(75, 75));
    // A radio button draws its icon in one state only: the picture follows the check.
    connect(m_rbCorner, &QRadioButton::toggled, m_rbCorner, [this](bool checked) {
        m_rbCorner->setIcon(QIcon(checked ? QStringLiteral(":/images/Origin Corner Cell Selected.png")
                                          : QStringLiteral(":/images/Origin Corner Cell.png")));
    });
    m_rbCorner->setIcon(QIcon(QStringLiteral(":/images/Origin Corner Cell.png")));
    // Checked after the connect above, so that toggled fires and swaps in the selected picture.
    m_rbCorner->setChecked(true);
    m_rbCenter = new QRadioButton(tr("Origin On\nCell Center"), m_gbAlternative);
    m_rbCenter->setObjectName(QStringLiteral("rbCenter"));
    m_rbCenter->setToolTip(tr("For Example For 1x1 grid the cell centers are on EEE.0, NNN.0"));
    m_rbCenter->setIconSize(QSize(75, 75));
    m_rbCenter->setIcon(QIcon(QStringLiteral(":/images/Origin Center Cell.png")));
    auto *alternative = new QGridLayout(m_gbAlternative);
    alternative->addWidget(remark, 0, 0, 1, 3);
    alternative->addWidget(new QLabel(tr("Cell Size:"), m_gbAlternative), 1, 0);
    alternative->addWidget(m_cmbCellSize, 1, 1, 1, 2);
    alternative->addWidget(m_rbCorner, 2, 1);
    alternative->addWidget(m_rbCenter, 2, 2);

    auto *outputBox = new QGroupBox(tr("Output Grid Properties"), this);
    outputBox->setObjectName(QStringLiteral("groupBox_3"));
    m_cmbFormat = new QComboBox(outputBox);
    m_cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    m_lbAttribute = new QLabel(tr("Attribute:"), outputBox);
    m_cmbAttribute = new QComboBox(outputBox);
    m_cmbAttribute->setObjectName(QStringLiteral("cmbAttribute"));
    m_lbFields = new QLabel(tr("Fields:"), outputBox);
    m_cmbFields = new QComboBox(outputBox);
    m_cmbFields->setObjectName(QStringLiteral("cmbFields"));
    m_btnChangeFields = new QPushButton(tr("Change..."), outputBox);
    m_btnChangeFields->setObjectName(QStringLiteral("btnChangeFields"));
    m_pathWidget = new Widgets::PathWidget(outputBox);
    m_pathWidget->setObjectName(QStringLiteral("pathWidget"));
    auto *output = new QGridLayout(outputBox);
    output->addWidget(new QLabel(tr("Format:"), outputBox), 0, 0);
    output->addWidget(m_cmbFormat, 0, 1, 1, 2);
    output->addWidget(m_lbAttribute, 1, 0);
    output->addWidget(m_cmbAttribute, 1, 1, 1, 2);
    output->addWidget(m_lbFields, 2, 0);
    output->addWidget(m_cmbFields, 2, 1);
    output->addWidget(m_btnChangeFields, 2, 2);
    output->addWidget(new QLabel(tr("File Name:"), outputBox), 3, 0);
    output->addWidget(m_pathWidget, 3, 1, 1, 2);

    auto *extraBox = new QGroupBox(tr("Extra Options (format specific)"), this);
    extraBox->setObjectName(QStringLiteral("groupBox_2"));
    m_lbNoData = new QLabel(tr("NODATA Value:"), extraBox);
    m_spNoData = new QDoubleSpinBox(extraBox);
    m_spNoData->setObjectName(QStringLiteral("spNoData"));
    // The range comes before the value: a QDoubleSpinBox starts with a maximum of 99.99 and would
    // clamp 9999 to it.
    m_spNoData->setRange(-1000000000.0, 1000000000.0);
    m_spNoData->setDecimals(1);
    m_spNoData->setValue(9999.0);
    m_lbDecimalPrecision = new QLabel(tr("Decimal Precision:"), extraBox);
    m_spDecimalPrecision = new QSpinBox(extraBox);
    m_spDecimalPrecision->setObjectName(QStringLiteral("spDecimalPrecision"));
    m_spDecimalPrecision->setRange(0, 10);
    m_spDecimalPrecision->setValue(2);
    m_lbMultiplier = new QLabel(tr("Multiplication Factor:"), extraBox);
    m_spMultiplier = new QDoubleSpinBox(extraBox);
    m_spMultiplier->setObjectName(QStringLiteral("spMultiplier"));
    m_spMultiplier->setRange(-10000000.0, 10000000.0);
    m_spMultiplier->setDecimals(3);
    m_spMultiplier->setValue(1.0);
    m_cbExportRGB = new QCheckBox(tr("Export RGB, with background:"), extraBox);
    m_cbExportRGB->setObjectName(QStringLiteral("cbExportRGB"));
    m_cmbBackgroundColor = new Widgets::QColorComboBox(extraBox);
    m_cmbBackgroundColor->setObjectName(QStringLiteral("cmbBackgroundColor"));
    m_cbWriteGeodeticInfo = new QCheckBox(tr("Create KML file"), extraBox);
    m_cbWriteGeodeticInfo->setObjectName(QStringLiteral("cbWriteGeodeticInfo"));
    auto *extra = new QGridLayout(extraBox);
    extra->addWidget(m_lbNoData, 0, 0);
    extra->addWidget(m_spNoData, 0, 1);
    extra->addWidget(m_lbDecimalPrecision, 1, 0);
    extra->addWidget(m_spDecimalPrecision, 1, 1);
    extra->addWidget(m_lbMultiplier, 2, 0);
    extra->addWidget(m_spMultiplier, 2, 1);
    extra->addWidget(m_cbExportRGB, 3, 0);
    extra->addWidget(m_cmbBackgroundColor, 3, 1);
    extra->addWidget(m_cbWriteGeodeticInfo, 4, 0, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // The group boxes scroll on a screen too low for them; OK and Cancel stay below, on it.
    auto *fields = new QWidget;
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(QMargins());
    fieldsLayout->addWidget(m_lbDescription);
    fieldsLayout->addWidget(areaBox);
    fieldsLayout->addWidget(m_gbAlternative);
    fieldsLayout->addWidget(outputBox);
    fieldsLayout->addWidget(extraBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new Util::FieldsScrollArea(fields, this), 1);
    layout->addWidget(buttons);

    // A file that cannot be read keeps the predefined format on offer; Change... says why it
    // is not stored.
    m_userFormats.load(true);
    buildFormats();
    // Entries go in the order of m_formats, and OnBrowseFinished() relies on equal indexes in
    // both.
    for (const ExportFormat &format : m_formats)
        m_cmbFormat->addItem(format.name, format.id);

    m_cmbBackgroundColor->setStandardColors(false);
    m_cmbBackgroundColor->setCurrentColor(m_settings.BackgroundColor);
    for (const auto &size : Grid::standardCellSizes())
        m_cmbCellSize->addItem(size.first, size.second);
    fillAreas();
    Grid::fillAttributeComboBox(m_cmbAttribute, m_context.referenceLayerAvailable, false, false,
        m_context.intensityLayerAvailable);
    // Zero means that there is no view attribute to offer. The entry goes in front of the filled
    // list, as showSettings() selects it by index 0, and the extra role lets exportSettings() tell
    // it from an ordinary entry with the same attribute.
    if (m_context.activeChartViewAttribute != 0) {
        m_cmbAttribute->insertItem(0, tr("<Active Chart View Attribute>"), m_context.activeChartViewAttribute);
        m_cmbAttribute->setItemData(0, true, FromViewRole);
    }

    // Connected once the format and attribute lists are filled, so that filling them does not run
    // UpdateControls() on a half-built dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaExportGrid::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaExportGrid::reject);
    for (QComboBox *box : { m_cmbFormat, m_cmbFields, m_cmbAttribute })
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DiaExportGrid::UpdateControls);
    // clicked fires for the user's clicks and not for setChecked(), so showSettings() can set the
    // radio buttons without running UpdateControls() each time; the constructor's last call
    // catches up.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *> { m_rbEntireSurvey,
             m_rbInspectionArea, m_rbSelectedArea, m_rbSurveyBoundary, m_rbVisibleArea, m_cbExportRGB })
        connect(button, &QAbstractButton::clicked, this, &DiaExportGrid::UpdateControls);
    connect(m_pathWidget, &Widgets::PathWidget::BrowseFinished, this, &DiaExportGrid::OnBrowseFinished);
    connect(m_btnChangeFields, &QPushButton::clicked, this, &DiaExportGrid::OnCustomizeFormat);

    QSettings store;
    m_pathWidget->setSettings(Widgets::PathWidget::readSettings(store, keyPath,
        Widgets::PathWidget::Mode::SaveFile, m_context.defaultFolder, m_settings.OutputFile));
    m_pathWidget->setPath(m_settings.OutputFile);

    showSettings();

    // Every field whole, not Qt's two thirds of the screen: the screen filter shrinks it where
    // the screen is smaller.
    resize(sizeHint());
    // A stored geometry replaces the size just set; without one, that size stays. Both OK and
    // Cancel store it.
    if (store.contains(keyGeometry))
        restoreGeometry(store.value(keyGeometry).toByteArray());
    Decode::Fmt::fillFormatCombo(m_cmbFields, m_userFormats.formats(),
        store.value(keyUserFormat).toString(), true);

    // Comes after showSettings(), which may have ticked the alternative cell size. Hiding the
    // group alone would leave it ticked and exportSettings() would still read it, so it is
    // unticked as well.
    const int visible = m_context.visibleOptions;
    if (!(visible & GridExportContext::AlternativeCellSize)) {
        m_gbAlternative->setChecked(false);
        m_gbAlternative->hide();
    }
    if (!(visible & GridExportContext::InspectionArea))
        m_rbInspectionArea->hide();
    if (!(visible & GridExportContext::SurveyBoundary))
        m_rbSurveyBoundary->hide();
    if (!(visible & GridExportContext::SelectedAreas)) {
        m_rbSelectedArea->hide();
        m_cmbSelectedAreas->hide();
    }
    // Needed although earlier changes may have run it: selecting an index that is already current
    // emits nothing, and neither checking the radio buttons in code nor the hiding above triggers
    // it.
    UpdateControls();
}

DiaExportGrid::~DiaExportGrid() = default;

// Lists the program's own formats first, then the GDAL drivers that can export rasters. Each entry
// holds the id stored in the settings, the shown name and the file extension. The first entry is
// the one showSettings() falls back to when a saved format is not on offer.
void DiaExportGrid::buildFormats()
{
    m_formats = {
        { QStringLiteral("TARVELIN - XYZ"), tr("ASCII XYZ - Cell Center"), QStringLiteral("pts") },
        { QStringLiteral("TARVELIN - SHOALEST"), tr("ASCII XYZ - Shoalest Position"), QStringLiteral("pts") },
        { QStringLiteral("TARVELIN - MEDIAN"), tr("ASCII XYZ - Median Position"), QStringLiteral("pts") },
        { userDefined, tr("User Defined ASCII"), QStringLiteral("txt") },
        { QStringLiteral("TARVELIN - LAZ"), tr("LAZ - Cell Center"), QStringLiteral("laz") },
        { QStringLiteral("TARVELIN - RWS-BBH"), tr("Rijkwaterstaat BBH Type 1"), QStringLiteral("bbh") },
        { QStringLiteral("TARVELIN - HYPACK MTX"), tr("Hypack Matrix"), QStringLiteral("mtx") },
    };
    GDALWrapper::RasterExportDrivers drivers;
    drivers.removeByShortName(QStringLiteral("XYZ"));
    drivers.removeByShortName(QStringLiteral("GIF"));
    // Strips a trailing bracket from the driver's name: "Name (a) (*.x)" becomes "Name (a)", since
    // the pattern is anchored at the end and allows no inner brackets.
    static const QRegularExpression lastParentheses(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QMap<QString, QString> &gdal = drivers.exportFormats();
    // The map's keys are the shown names and its values the driver ids; QMap iterates in key
    // order, so these formats appear sorted by name.
    for (auto it = gdal.cbegin(); it != gdal.cend(); ++it) {
        if (GDALWrapper::isInternalDriver(it.value()))
            continue;
        QString name = it.key();
        name.remove(lastParentheses);
        m_formats.push_back({ it.value(), name, GDALWrapper::driverExtension(it.value()) });
    }
}

// Offers the areas of the context, ticked as the context marks them. Without areas the list stays
// empty, without even the select-all entries, and showSettings() disables the radio button that
// belongs to it.
void DiaExportGrid::fillAreas()
{
    m_cmbSelectedAreas->clear();
    if (m_context.areas.isEmpty())
        return;
    m_cmbSelectedAreas->insertSelectAllItems();
    m_cmbSelectedAreas->setNoneSelectedText(tr("<None Selected>"));
    m_cmbSelectedAreas->setAllSelectedText(tr("<All Selected>"));
    std::set<int> selected;
    for (const Util::GeometryEntry &area : m_context.areas.entries()) {
        m_cmbSelectedAreas->addItem(area.name, area.id);
        if (area.selected)
            selected.insert(area.id);
    }
    m_cmbSelectedAreas->setCheckedItemIdSet(selected);
}

// Writes the incoming settings into the widgets and falls back where the project cannot offer the
// saved choice. The format and attribute combos are set last; a changed index there runs
// UpdateControls(), which by then finds the area and CRS controls filled.
void DiaExportGrid::showSettings()
{
    m_spMultiplier->setValue(m_settings.Multiplier);
    m_spDecimalPrecision->setValue(m_settings.DecimalPrecision);
    m_spNoData->setValue(m_settings.NoDataValue);
    m_gbAlternative->setChecked(!m_settings.ExportProjectGrid);
    // A KML file needs a known CRS, so without one the box is cleared and disabled whatever was
    // saved.
    const bool withCrs = m_settings.OutputCRS.kind != Math::CRSDef::KindNone;
    m_cbWriteGeodeticInfo->setChecked(withCrs && m_settings.ExportKML);
    m_cbWriteGeodeticInfo->setEnabled(withCrs);
    m_cbExportRGB->setChecked(m_settings.ExportRGB);
    m_cbSepFiles->setChecked(m_settings.ExportFilePerSelArea);

    // With the project grid the group is unticked but still shows what will be used: the project's
    // cell size and corner alignment, the same values exportSettings() returns for it.
    const double cellSize = m_settings.ExportProjectGrid ? m_context.projectCellSize : m_settings.GridCellSize;
    const bool corner = m_settings.ExportProjectGrid || m_settings.CellAlignment == 1;
    m_rbCorner->setChecked(corner);
    m_rbCenter->setChecked(!corner && m_settings.CellAlignment == 0);
    m_cmbCellSize->setEditText(QString::number(cellSize, 'f', 2));

    if (!m_context.inspectionAreaAvailable) {
        m_rbInspectionArea->setChecked(false);
        m_rbInspectionArea->setEnabled(false);
    }
    if (m_context.areas.isEmpty()) {
        m_rbSelectedArea->setChecked(false);
        m_rbSelectedArea->setEnabled(false);
    }
    if (m_context.surveyBoundaryDescription.isEmpty()) {
        m_rbSurveyBoundary->setChecked(false);
        m_rbSurveyBoundary->setEnabled(false);
    }
    // A saved selection replaces the ticks that fillAreas() took from the context; an empty one
    // leaves them.
    if (!m_settings.SelectedAreaIDs.empty())
        m_cmbSelectedAreas->setCheckedItemIdSet(m_settings.SelectedAreaIDs);

    // The numbers are the ones exportSettings() writes. A saved 2 without an inspection area
    // checks nothing here, so the test after the switch falls back to the entire survey, which is
    // written back as 1.
    switch (m_settings.InputSelection) {
    case 2:
        m_rbInspectionArea->setChecked(m_context.inspectionAreaAvailable);
        break;
    case 3:
        m_rbSelectedArea->setChecked(!m_settings.SelectedAreaIDs.empty() && !m_context.areas.isEmpty());
        break;
    case 4:
        m_rbSurveyBoundary->setChecked(!m_context.surveyBoundaryDescription.isEmpty());
        break;
    case 6:
        m_rbVisibleArea->setChecked(true);
        break;
    default:
        break;
    }
    if (!m_rbInspectionArea->isChecked() && !m_rbSelectedArea->isChecked()
        && !m_rbSurveyBoundary->isChecked() && !m_rbVisibleArea->isChecked())
        m_rbEntireSurvey->setChecked(true);

    m_cmbFormat->setCurrentIndex(std::max(m_cmbFormat->findData(m_settings.Format), 0));
    if (m_settings.AttributeFromCurrentView && m_context.activeChartViewAttribute != 0)
        m_cmbAttribute->setCurrentIndex(0);
    else
        m_cmbAttribute->setCurrentIndex(std::max(m_cmbAttribute->findData(m_settings.Attribute), 0));
}

QString DiaExportGrid::currentFormat() const
{
    return m_cmbFormat->currentData().toString();
}

// Returns a pointer into m_formats, valid while that container is not changed, or null for an
// unknown id.
const DiaExportGrid::ExportFormat *DiaExportGrid::formatById(const QString &id) const
{
    for (const ExportFormat &format : m_formats) {
        if (format.id == id)
            return &format;
    }
    return nullptr;
}

// Derives the state of the dependent widgets afresh from the chosen format, attribute and area, so
// it can be called repeatedly. Order matters: the attribute is settled first, because the test for
// reference attributes further down reads it from the combo.
void DiaExportGrid::UpdateControls()
{
    const QString id = currentFormat();
    const ExportFormat *format = formatById(id);
    if (!format)
        return;
    QString extension = format->extension;
    // Pins the attribute a format prescribes. If the list lacks it, the user's choice stays and
    // the combo stays enabled.
    const auto forceAttribute = [this](int attribute) {
        const int index = m_cmbAttribute->findData(attribute);
        if (index >= 0) {
            // Without the blocker the index change would call UpdateControls() again from inside
            // itself.
            const QSignalBlocker blocker(m_cmbAttribute);
            m_cmbAttribute->setCurrentIndex(index);
        }
        m_cmbAttribute->setEnabled(index < 0);
    };
    const bool user = id == userDefined;
    if (id == QStringLiteral("TARVELIN - SHOALEST")) {
        forceAttribute(3);
    } else if (id == QStringLiteral("TARVELIN - MEDIAN") || id == QStringLiteral("TARVELIN - RWS-BBH")) {
        forceAttribute(1);
    } else if (user) {
        m_cmbAttribute->setEnabled(false);
        // The extension belongs to the chosen field layout here, not to the entry in m_formats;
        // when no layout is found, the entry's own extension stays.
        if (const Decode::Fmt::FormatDef *chosen = m_userFormats.formats().find(m_cmbFields->currentData().toString()))
            extension = chosen->DefaultExtension;
    } else {
        m_cmbAttribute->setEnabled(true);
    }

    const QString path = m_pathWidget->currentPath();
    // An empty path stays empty, so that accept() can still tell that no file was named.
    if (!path.isEmpty())
        m_pathWidget->setPath(Util::withExtension(path, extension, false));
    m_pathWidget->setSelectedFilter(format->filter());

    m_cmbFields->setVisible(user);
    m_lbFields->setVisible(user);
    m_btnChangeFields->setVisible(user);
    m_cmbAttribute->setVisible(!user);
    m_lbAttribute->setVisible(!user);

    // Reads the attribute after a format may have forced it. Enabling the group again does not
    // tick it, so the user has to choose the alternative size anew.
    if (isReferenceAttribute(m_cmbAttribute->currentData().toInt())) {
        m_gbAlternative->setChecked(false);
        m_gbAlternative->setEnabled(false);
    } else {
        m_gbAlternative->setEnabled(true);
    }

    const bool image = GDALWrapper::isImageExportDriver(id);
    m_cbExportRGB->setVisible(image);
    m_cmbBackgroundColor->setVisible(image);
    m_cmbBackgroundColor->setEnabled(m_cbExportRGB->isChecked());
    for (QWidget *widget : std::initializer_list<QWidget *> { m_spMultiplier, m_lbMultiplier,
             m_spDecimalPrecision, m_lbDecimalPrecision, m_spNoData, m_lbNoData })
        widget->setVisible(!user);

    const bool areas = m_rbSelectedArea->isChecked();
    m_cmbSelectedAreas->setEnabled(areas);
    m_cbSepFiles->setEnabled(areas);
    m_cbSepFiles->setVisible(areas);

    // No companion KML file is offered for the super-overlay format, which is KML itself. The
    // disabled state matters beyond the looks: exportSettings() ignores a tick on a disabled box.
    const bool kml = image && id != superOverlay;
    m_cbWriteGeodeticInfo->setVisible(kml);
    m_cbWriteGeodeticInfo->setEnabled(kml && m_settings.OutputCRS.kind != Math::CRSDef::KindNone);

    m_rbSurveyBoundary->setToolTip(m_rbSurveyBoundary->isChecked()
            ? QStringLiteral("(Area:") + m_context.surveyBoundaryDescription + QLatin1Char(')')
            : QString());
}

// Makes the format follow the file filter picked while browsing; a changed index then runs
// UpdateControls(), which adjusts the extension. An empty path or a filter that matches no format
// changes nothing, and with equal filters the first format wins.
void DiaExportGrid::OnBrowseFinished(const QString &path, const QString &filter)
{
    if (path.isEmpty())
        return;
    for (int i = 0; i < static_cast<int>(m_formats.size()); ++i) {
        if (m_formats[static_cast<size_t>(i)].filter() == filter) {
            m_cmbFormat->setCurrentIndex(i);
            return;
        }
    }
}

void DiaExportGrid::OnCustomizeFormat()
{
    customisation().onFormatSelected(m_cmbFields, m_userFormats, false, this);
    // Called directly, since the combo emits nothing while its index stays the same, even if the
    // layout behind it was edited.
    UpdateControls();
}

// Builds the result from the widgets without changing them, so accept() can call it repeatedly for
// its checks. The CRS is passed through from the incoming settings, as the dialog has no control
// for it.
GridExportSettings DiaExportGrid::exportSettings() const
{
    GridExportSettings result;
    result.OutputCRS = m_settings.OutputCRS;
    // A factor of 0 would flatten the values to 0, so it becomes 1. The box keeps three decimals,
    // so 0.0004 also counts as 0.
    result.Multiplier = m_spMultiplier->value() == 0.0 ? 1.0 : m_spMultiplier->value();
    result.DecimalPrecision = m_spDecimalPrecision->value();
    result.NoDataValue = m_spNoData->value();
    result.ExportProjectGrid = !m_gbAlternative->isChecked();
    if (result.ExportProjectGrid) {
        result.CellAlignment = 1;
        result.GridCellSize = m_context.projectCellSize;
    } else {
        result.CellAlignment = m_rbCorner->isChecked() ? 1 : 0;
        bool ok = false;
        const double typed = m_cmbCellSize->currentText().toDouble(&ok);
        // Sizes stop at 0.1: a typed 0.05 and text that is no number both give 0.1, while 0.25 is
        // kept.
        result.GridCellSize = ok && typed > 0.1 ? typed : 0.1;
    }
    const QString id = currentFormat();
    result.Format = id;
    // UpdateControls() disables the box without clearing it, so the tick alone could be a leftover
    // from another format.
    result.ExportKML = m_cbWriteGeodeticInfo->isChecked() && m_cbWriteGeodeticInfo->isEnabled();
    result.SelectedAreaIDs = m_cmbSelectedAreas->checkedItemIdSet();
    // These ids belong to the select-all and select-none entries; left in, they would make an
    // empty selection look filled in accept() and distort the count below.
    result.SelectedAreaIDs.erase(Widgets::QCheckComboBox::selectAllId);
    result.SelectedAreaIDs.erase(Widgets::QCheckComboBox::selectNoneId);
    const bool user = id == userDefined;
    if (user) {
        if (const Decode::Fmt::FormatDef *chosen = m_userFormats.formats().find(m_cmbFields->currentData().toString()))
            result.setUserFormat(*chosen);
    }
    result.OutputFile = m_pathWidget->currentPath();
    result.BackgroundColor = m_cmbBackgroundColor->currentColor();
    result.ExportRGB = GDALWrapper::isImageExportDriver(id) && m_cbExportRGB->isChecked();
    result.Attribute = m_cmbAttribute->currentData().toInt();
    // Set on the view's entry in the constructor; an entry without data under this role reads as
    // false.
    result.AttributeFromCurrentView = m_cmbAttribute->currentData(FromViewRole).toBool();
    // Chooses the layer ids by attribute. A user-defined format ignores the attribute and names
    // three layers; checkUserFormat() asks when its fields need one that is not available. An id
    // not assigned in a branch keeps the default of GridExportSettings.
    if (user) {
        result.LayerID = 0;
        result.LayerID2 = 1;
        result.LayerIntensityID = 3;
    } else if (result.Attribute == 9) {
        result.LayerID = 1;
    } else if (result.Attribute == 10 || result.Attribute == 13 || result.Attribute == 14) {
        result.LayerID = 0;
        result.LayerID2 = 1;
    } else if (result.Attribute == 12) {
        result.LayerID = 3;
    } else {
        result.LayerID = 0;
    }
    // The radio buttons exclude one another, so the order of these tests does not matter;
    // showSettings() maps the same numbers back, and 1, the entire survey, is also the fallback.
    result.InputSelection = m_rbSurveyBoundary->isChecked() ? 4
        : m_rbInspectionArea->isChecked()                   ? 2
        : m_rbSelectedArea->isChecked()                     ? 3
        : m_rbVisibleArea->isChecked()                      ? 6
                                                            : 1;
    // One area gives one file anyway, so separate files need the selected areas as source and at
    // least two ids: with ids 4 and 7 this is true, with 4 alone false.
    result.ExportFilePerSelArea = m_cbSepFiles->isChecked() && result.InputSelection == 3
        && result.SelectedAreaIDs.size() > 1;
    return result;
}

// True when the file may be written. The question is asked for an existing file alone, and
// anything but Yes refuses.
bool DiaExportGrid::confirmOverwrite(const QString &file, const QString &question)
{
    return !QFileInfo::exists(file) || askQuestion(question, false) == QMessageBox::Yes;
}

// Checks a target for the super-overlay format, which spreads over a directory tree, so an
// existing file of that name is not the only thing at stake. It may redirect the path widget into
// a new subfolder; exportSettings() picks that path up afterwards because it reads the widget.
bool DiaExportGrid::checkSuperOverlay(const QString &file)
{
    if (m_cbSepFiles->isChecked() && m_cbSepFiles->isEnabled()) {
        showCritical(tr("Exporting KML SuperOverlay is not supported for multiple areas."));
        return false;
    }
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    // A subfolder named 0 next to the file is taken as the sign of an earlier tree.
    if (QFileInfo(QDir(folder).filePath(QStringLiteral("0"))).isDir()) {
        const int answer = askQuestion(tr("An existing Superoverlay directory tree was found in folder'")
                + folder + tr("'. Overwrite it anyway?")
                + tr("\nYes will overwrite, No will create a new subfolder automatically."),
            true);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::No) {
            const QString sub = Util::uniqueFolderName(folder, info.completeBaseName());
            QDir().mkpath(sub);
            m_pathWidget->setPath(Util::joinPath(sub, info.fileName()));
        }
        // Yes already covers the file, and No has moved the target to a new subfolder, so neither
        // needs the file question below.
        return true;
    }
    return confirmOverwrite(file, tr("The file already exists. Overwrite?"));
}

// Asks about things a user-defined format needs but the project or the cell size cannot supply.
// Each question can be answered with Yes to export anyway; the first other answer ends the checks
// with false. Without a user format there is nothing to check.
bool DiaExportGrid::checkUserFormat(const GridExportSettings &result)
{
    const Decode::Fmt::FormatDef *format = result.userFormat();
    if (!format)
        return true;
    const auto confirm = [this](const QString &text) { return askQuestion(text, false) == QMessageBox::Yes; };
    if (format->usesWgs84Option() && result.OutputCRS.kind == Math::CRSDef::KindNone
        && !confirm(tr("The selected format requires a Datum Transformation but the project CRS "
                       "is not set.\nExport anyway?")))
        return false;
    bool reference = false;
    bool intensity = false;
    // The flags are gathered over the whole layout first, so ten reference fields still lead to
    // one question.
    for (const Decode::Fmt::FieldDef &field : format->fields) {
        reference = reference || Decode::Fmt::needsReferenceSurface(field.FieldType);
        intensity = intensity || field.FieldType == 1018;
    }
    if (reference) {
        // The two tests exclude each other: an alternative grid cannot supply the reference, while
        // for the project grid it depends on the layer being there. The intensity block works the
        // same way.
        if (!result.ExportProjectGrid
            && !confirm(tr("The selected format requires the Grid Reference, but this is currently "
                           "not possible for an alternative cell size grid.\nExport anyway?")))
            return false;
        if (result.ExportProjectGrid && !m_context.referenceLayerAvailable
            && !confirm(tr("The selected format requires the Grid Reference, but this is currently "
                           "empty.\nExport anyway?")))
            return false;
    }
    if (intensity) {
        if (!result.ExportProjectGrid
            && !confirm(tr("The selected format requires the Grid Intensity, but this is currently "
                           "not possible for an alternative cell size grid.\nExport anyway?")))
            return false;
        if (result.ExportProjectGrid && !m_context.intensityLayerAvailable
            && !confirm(tr("The selected format requires the Grid Intensity, but this is currently "
                           "empty.\nExport anyway?")))
            return false;
    }
    return true;
}

// Runs the checks in order and returns at the first that fails, which leaves the dialog open since
// QDialog::accept() is not reached. Settings are written after the last check, so a refused
// attempt stores nothing.
void DiaExportGrid::accept()
{
    const QString shown = m_pathWidget->currentPath();
    if (shown.isEmpty()) {
        showCritical(tr("Please select a file name."));
        return;
    }
    if (m_rbSelectedArea->isChecked() && exportSettings().SelectedAreaIDs.empty()) {
        showCritical(tr("No Selected Area was specified. Please select at least one area."));
        return;
    }
    const ExportFormat *format = formatById(currentFormat());
    // The checks below work on the name after withExtension() has applied the format's extension,
    // not on the raw text.
    const QString file = Util::withExtension(shown, format ? format->extension : QString(), true);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        showCritical(tr("The folder '%1' does not exist.").arg(folder));
        return;
    }
    if (currentFormat() == superOverlay) {
        if (!checkSuperOverlay(file))
            return;
    } else {
        GridExportSettings result = exportSettings();
        result.OutputFile = file;
        if (result.ExportFilePerSelArea) {
            for (const int id : result.SelectedAreaIDs) {
                // An id without a matching area is skipped; it has no name to build a file from.
                const Util::GeometryEntry *area = m_context.areas.findById(id);
                if (!area)
                    continue;
                const QString areaFile = result.outputFileName(Grid::layerFileSuffix(area->name, id));
                // Asked per file; the first refusal cancels the whole attempt, not just that area.
                if (!confirmOverwrite(areaFile,
                        tr("The file '%1' already exists. Overwrite?").arg(QFileInfo(areaFile).fileName())))
                    return;
            }
        } else if (!confirmOverwrite(file, tr("The file already exists. Overwrite?"))) {
            return;
        }
    }
    if (currentFormat() == userDefined && !checkUserFormat(exportSettings()))
        return;
    QSettings settings;
    m_pathWidget->saveSettings(settings, keyPath);
    settings.setValue(keyUserFormat, m_cmbFields->currentText());
    writeGeometry();
    QDialog::accept();
}

void DiaExportGrid::reject()
{
    // Cancelling keeps the window geometry but neither path nor format.
    writeGeometry();
    QDialog::reject();
}

void DiaExportGrid::writeGeometry()
{
    QSettings().setValue(keyGeometry, saveGeometry());
}

void DiaExportGrid::setDescription(const QString &text)
{
    m_lbDescription->setText(text);
}

void DiaExportGrid::showCritical(const QString &text)
{
    QMessageBox::critical(this, tr("Export Grid"), text, QMessageBox::Ok);
}

// Returns the pressed button as a QMessageBox value. Callers test for Yes, so closing the box in
// another way counts as a refusal.
int DiaExportGrid::askQuestion(const QString &text, bool withCancel)
{
    return QMessageBox::warning(this, tr("Export Grid"), text,
        withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                   : QMessageBox::Yes | QMessageBox::No);
}

Decode::Fmt::FormatCustomisation &DiaExportGrid::customisation()
{
    return *m_customisation;
}

} // namespace Tvl::AppWidgets
