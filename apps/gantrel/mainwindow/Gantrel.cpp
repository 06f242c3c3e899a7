#include "mainwindow/Gantrel.h"

#include "detection/BlockAligner.h"
#include "detection/CloudStats.h"
#include "detection/DetectionReport.h"
#include "detection/SurveyCloudReader.h"
#include "grid/view/ViewProperties.h"
#include "util/widgets/AboutText.h"
#include "util/widgets/ProgressEmitter.h"
#include "util/widgets/SettingsSave.h"
#include "view/GlobalPointVisibility.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/view/View3DProperties.h"
#include "view3d/view/Widget3DView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>

#include <cmath>

using namespace Tvl::Gantrel;

namespace {

// Control values and the record agree to the controls' two decimals.
bool differs(double a, double b)
{
    return std::fabs(a - b) > 1e-9;
}

Tvl::Math::Point3D toPoint(double x, double y, double z)
{
    return Tvl::Math::Point3D(x, y, z);
}

void fillRecords(std::vector<Tvl::Data::PingBeam> &records, const SurveyPointList &points, int fileId)
{
    records.assign(points.size(), Tvl::Data::PingBeam());
    for (size_t i = 0; i < points.size(); ++i) {
        records[i].easting = points[i].x;
        records[i].northing = points[i].y;
        records[i].height = points[i].z;
        records[i].fileId = fileId;
    }
}

} // namespace

Gantrel::Gantrel(QWidget *parent)
    : QMainWindow(parent)
{
    m_ui.setupUi(this);
    SetupView();
    m_ui.widget3DView->SetMouseMoveTimeOut(1);
    MakeConnections();
    RestoreWindow();
    SettingsToControls();
}

Gantrel::~Gantrel() = default;

void Gantrel::SetupView()
{
    Tvl::Colors::ColorTable table;
    table.clear();
    table.addColor(Qt::red);
    table.addColor(Qt::green);
    Tvl::View::ColorMapCollection colorMaps;
    colorMaps.addBuiltInColorMaps();
    Tvl::VTKWidgets::View3DProperties properties;
    // Colour by file id: survey points red, block points green.
    properties.ColorMode = 2;
    m_ui.widget3DView->SetProperties(
        Tvl::Grid::ViewProperties(), Tvl::View::GlobalPointVisibility(), properties, table, colorMaps);
}

void Gantrel::MakeConnections()
{
    connect(m_ui.widget3DView, &Tvl::VTKWidgets::Widget3DView::OnPointPicked, this, &Gantrel::OnPointSelected);
    connect(m_ui.butBrowseSurvey, &QToolButton::clicked, this, [this] { OnOpenSurvey(false); });
    connect(m_ui.butBrowseTemplate, &QToolButton::clicked, this, [this] { OnOpenTemplate(false); });
    connect(m_ui.cbClipHeight, &QCheckBox::clicked, this, &Gantrel::OnClickClipHeight);
    connect(m_ui.spClipHeight, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
        &Gantrel::OnUpdateBlockShapeProperties);
    connect(m_ui.spinTemplateGridCellSize, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
        &Gantrel::OnUpdateBlockShapeProperties);
    connect(m_ui.tableBlockSides, &QTableWidget::itemChanged, this, &Gantrel::OnUpdateBlockShapeProperties);
    connect(m_ui.btnSelectAll, &QPushButton::clicked, this, &Gantrel::OnSelectBlockSides);
    connect(m_ui.btnSelectNone, &QPushButton::clicked, this, &Gantrel::OnSelectBlockSides);
    connect(m_ui.btnFilter, &QPushButton::clicked, this, &Gantrel::OnClickFilter);
    connect(m_ui.btnResetFilter, &QPushButton::clicked, this, &Gantrel::OnResetFilter);
    for (QDoubleSpinBox *box :
        {m_ui.spHeading, m_ui.spPitch, m_ui.spRoll, m_ui.spXShift, m_ui.spYShift, m_ui.spZShift})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &Gantrel::OnTransformControlChanged);
    for (QSlider *slider : {m_ui.slHeading, m_ui.slPitch, m_ui.slRoll})
        connect(slider, &QSlider::valueChanged, this, &Gantrel::OnTransformControlChanged);
    connect(m_ui.cbFixRoll, &QCheckBox::clicked, this, &Gantrel::OnClickFixRoll);
    connect(m_ui.cbFixPitch, &QCheckBox::clicked, this, &Gantrel::OnClickFixPitch);
    connect(m_ui.cbFixHeading, &QCheckBox::clicked, this, &Gantrel::OnClickFixHeading);
    connect(m_ui.butAlign, &QPushButton::clicked, this, &Gantrel::Align);
    connect(m_ui.butQuickShift, &QPushButton::clicked, this, &Gantrel::QuickShift);
    connect(m_ui.btnExport, &QPushButton::clicked, this, &Gantrel::OnClickExport);
    connect(m_ui.butCameraOnSurvey, &QPushButton::clicked, this, &Gantrel::SetCameraToSurveyFile);
    connect(m_ui.butCameraOnTemplate, &QPushButton::clicked, this, &Gantrel::SetCameraToTemplateFile);
    connect(m_ui.butZoomAll, &QPushButton::clicked, this, &Gantrel::ZoomAll);
    connect(m_ui.btnHelp, &QPushButton::clicked, this, &Gantrel::OnHelp);
    connect(m_ui.butAbout, &QPushButton::clicked, this, &Gantrel::OnAbout);
}

void Gantrel::RestoreWindow()
{
    QSettings store;
    if (!store.contains(QStringLiteral("window/geometry")))
        return;
    setGeometry(store.value(QStringLiteral("window/geometry")).toRect());
    restoreState(store.value(QStringLiteral("window/State")).toByteArray());
    if (store.value(QStringLiteral("window/maximized")).toBool())
        showMaximized();
    m_settings.load(store);
}

void Gantrel::closeEvent(QCloseEvent *event)
{
    ControlsToSettings(false);
    QSettings store;
    store.setValue(QStringLiteral("window/geometry"), geometry());
    store.setValue(QStringLiteral("window/maximized"), isMaximized());
    store.setValue(QStringLiteral("window/State"), saveState());
    m_settings.save(store);
    Tvl::AppUtil::saveSettingsOrTell(store, this);
    event->accept();
}

void Gantrel::SettingsToControls()
{
    {
        // Filling the controls is no user change: nothing may run on it.
        const QList<QWidget *> controls = {m_ui.edtSurveyFile, m_ui.edtTemplateFile, m_ui.cbGridSurvey,
            m_ui.spinSurveyGridCellSize, m_ui.spinTemplateGridCellSize, m_ui.slHeading, m_ui.slPitch, m_ui.slRoll,
            m_ui.spHeading, m_ui.spPitch, m_ui.spRoll, m_ui.spXShift, m_ui.spYShift, m_ui.spZShift, m_ui.rbICP,
            m_ui.rbNDT, m_ui.spClipHeight, m_ui.spFilterDistance, m_ui.cbClipHeight, m_ui.cbFixRoll, m_ui.cbFixPitch,
            m_ui.cbFixHeading};
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (QWidget *w : controls)
            blockers.push_back(std::make_unique<QSignalBlocker>(w));

        const BlockTransform &t = m_settings.transform;
        m_ui.edtSurveyFile->setText(m_settings.surveyFile);
        m_ui.edtTemplateFile->setText(m_settings.templateFile);
        m_ui.cbGridSurvey->setChecked(m_settings.gridSurvey);
        m_ui.spinSurveyGridCellSize->setValue(m_settings.surveyCellSize);
        m_ui.spinTemplateGridCellSize->setValue(m_settings.gridInterval);
        m_ui.slHeading->setValue(static_cast<int>(std::trunc(t.heading * 10.0)));
        m_ui.slPitch->setValue(static_cast<int>(std::trunc(t.pitch * 10.0)));
        m_ui.slRoll->setValue(static_cast<int>(std::trunc(t.roll * 10.0)));
        m_ui.spHeading->setValue(t.heading);
        m_ui.spPitch->setValue(t.pitch);
        m_ui.spRoll->setValue(t.roll);
        m_ui.spXShift->setValue(t.x);
        m_ui.spYShift->setValue(t.y);
        m_ui.spZShift->setValue(t.z);
        m_ui.rbICP->setChecked(m_settings.icpMethod);
        m_ui.rbNDT->setChecked(!m_settings.icpMethod);
        m_ui.spClipHeight->setValue(m_settings.clipHeight);
        m_ui.spFilterDistance->setValue(m_settings.filterDistance);
        m_ui.cbClipHeight->setChecked(m_settings.clipHeightOn);
        m_ui.spClipHeight->setEnabled(m_settings.clipHeightOn);
        m_ui.cbFixRoll->setChecked(m_settings.fixedRoll);
        m_ui.slRoll->setEnabled(!m_settings.fixedRoll);
        m_ui.spRoll->setEnabled(!m_settings.fixedRoll);
        m_ui.cbFixPitch->setChecked(m_settings.fixedPitch);
        m_ui.slPitch->setEnabled(!m_settings.fixedPitch);
        m_ui.spPitch->setEnabled(!m_settings.fixedPitch);
        m_ui.cbFixHeading->setChecked(m_settings.fixedHeading);
        m_ui.slHeading->setEnabled(!m_settings.fixedHeading);
        m_ui.spHeading->setEnabled(!m_settings.fixedHeading);
    }
    // The block follows a changed interval or clip height as if typed.
    const double clip = m_ui.cbClipHeight->isChecked() ? m_ui.spClipHeight->value() : 0.0;
    if (!m_blockShape.facets().empty()
        && (differs(clip, m_dLastClipHeight) || differs(m_ui.spinTemplateGridCellSize->value(), m_dLastGridInterval)))
        CreateRefCloud();
}

void Gantrel::ControlsToSettings(bool anglesFromSliders)
{
    m_settings.gridSurvey = m_ui.cbGridSurvey->isChecked();
    m_settings.surveyCellSize = m_ui.spinSurveyGridCellSize->value();
    m_settings.gridInterval = m_ui.spinTemplateGridCellSize->value();
    BlockTransform &t = m_settings.transform;
    if (anglesFromSliders) {
        t.heading = m_ui.slHeading->value() * 0.1;
        t.pitch = m_ui.slPitch->value() * 0.1;
        t.roll = m_ui.slRoll->value() * 0.1;
    } else {
        t.heading = m_ui.spHeading->value();
        t.pitch = m_ui.spPitch->value();
        t.roll = m_ui.spRoll->value();
    }
    t.x = m_ui.spXShift->value();
    t.y = m_ui.spYShift->value();
    t.z = m_ui.spZShift->value();
    m_settings.icpMethod = m_ui.rbICP->isChecked();
    m_settings.clipHeight = m_ui.spClipHeight->value();
    m_settings.filterDistance = m_ui.spFilterDistance->value();
    m_settings.clipHeightOn = m_ui.cbClipHeight->isChecked();
    m_settings.fixedRoll = m_ui.cbFixRoll->isChecked();
    m_settings.fixedPitch = m_ui.cbFixPitch->isChecked();
    m_settings.fixedHeading = m_ui.cbFixHeading->isChecked();
}

void Gantrel::LoadLastFiles()
{
    if (!m_sArgFile.isEmpty() && QFileInfo::exists(m_sArgFile)) {
        m_settings.surveyFile = m_sArgFile;
        OnOpenSurvey(true);
        if (!m_settings.templateFile.isEmpty())
            OnOpenTemplate(true);
        return;
    }
    if (!m_settings.surveyFile.isEmpty() && !m_settings.templateFile.isEmpty()
        && QFileInfo::exists(m_settings.surveyFile) && QFileInfo::exists(m_settings.templateFile)) {
        if (QMessageBox::question(this, QStringLiteral("Gantrel"),
                QStringLiteral("Do you want to load the last used point files?"), QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes) {
            OnOpenSurvey(true);
            OnOpenTemplate(true);
            return;
        }
    }
    m_settings.surveyFile.clear();
    m_settings.templateFile.clear();
    m_ui.edtSurveyFile->clear();
    m_ui.edtTemplateFile->clear();
}

void Gantrel::ShowPoints(bool surveyAsRead)
{
    fillRecords(m_surveyRecords, surveyAsRead ? m_clouds.surveyPoints() : m_clouds.griddedPoints(), 0);
    if (surveyAsRead)
        m_blockRecords.clear();
    else
        fillRecords(m_blockRecords, m_clouds.blockPoints(), 1);
    m_footprints.clear();
    m_footprints.reserve(m_blockRecords.size() + m_surveyRecords.size());
    for (const auto &r : m_blockRecords)
        m_footprints.push_back(&r);
    for (const auto &r : m_surveyRecords)
        m_footprints.push_back(&r);
    m_ui.widget3DView->SetFootPrints(nullptr, m_ptOrigin, m_footprints, false);
}

void Gantrel::OnPointSelected(int)
{
    const Tvl::Math::Point3D p = m_ui.widget3DView->GetLastCursorPosition();
    m_ui.lbCursor->setText(QStringLiteral("Cursor: E:") + QString::number(p.x, 'f', 2) + QStringLiteral(" N:")
        + QString::number(p.y, 'f', 2) + QStringLiteral(" Hgt:") + QString::number(p.z, 'f', 2));
}

QString Gantrel::AskSurveyFile()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("FAU (*.fau)"), QStringLiteral("ASCII Point File (*.pts)"),
        QStringLiteral("XYZ files (*.xyz)"), QStringLiteral("Point Cloud (*.pcd)")});
    if (!m_sLastSurveyFolder.isEmpty())
        dialog.setDirectory(m_sLastSurveyFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().first();
    m_sLastSurveyFolder = QFileInfo(path).absoluteDir().canonicalPath();
    return path;
}

void Gantrel::OnOpenSurvey(bool bSkipDlg)
{
    QString path;
    if (bSkipDlg) {
        path = m_settings.surveyFile;
        m_sLastSurveyFolder = QFileInfo(path).absoluteDir().canonicalPath();
    } else {
        path = AskSurveyFile();
    }
    if (path.isEmpty())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SurveyCloudReader reader([] { QApplication::processEvents(); });
    const SurveyPointList points = reader.read(path);
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
    // A file without points keeps the origin and the placement. The view's
    // origin is the clouds' too.
    if (!points.empty())
        m_ptOrigin = toPoint(points.back().x, points.back().y, 0.0);
    m_clouds.setSurvey(points, m_ptOrigin);
    m_settings.surveyFile = path;

    ShowPoints(true);
    const CloudStats stats = computeCloudStats(points);
    if (stats.count > 0) {
        m_ui.widget3DView->ZoomTo(
            toPoint(stats.minX, stats.minY, stats.minZ), toPoint(stats.maxX, stats.maxY, stats.maxZ));
        if (!bSkipDlg) {
            m_settings.transform.x = stats.meanX;
            m_settings.transform.y = stats.meanY;
            m_settings.transform.z = stats.maxZ;
        }
    }
    SettingsToControls();
    PreGridSurvey();
    UpdateBlockCloud();
}

void Gantrel::PreGridSurvey()
{
    m_clouds.preGrid(m_settings.gridSurvey, m_settings.surveyCellSize);
}

void Gantrel::OnOpenTemplate(bool bSkipDlg)
{
    QString path;
    if (bSkipDlg) {
        path = m_settings.templateFile;
        m_sLastTemplateFolder = QFileInfo(path).absolutePath();
    } else {
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QStringList filters = {
            QStringLiteral("Block Definition (*.xml)"), QStringLiteral("Wavefront Obj Geometry (*.obj)")};
        dialog.setNameFilters(filters);
        const bool obj = QFileInfo(m_settings.templateFile).suffix().toLower() == QLatin1String("obj");
        dialog.selectNameFilter(filters.at(obj ? 1 : 0));
        if (!m_sLastTemplateFolder.isEmpty())
            dialog.setDirectory(m_sLastTemplateFolder);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().first();
            m_sLastTemplateFolder = QFileInfo(path).absolutePath();
        }
    }
    if (path.isEmpty())
        return;

    const bool loaded = QFileInfo(path).suffix().toLower() == QLatin1String("obj") ? m_blockShape.loadObj(path)
                                                                                   : m_blockShape.loadDefinition(path);
    if (!loaded) {
        QMessageBox::critical(this, QStringLiteral("Gantrel"),
            QStringLiteral("Failed to load block shape from file, please check format"), QMessageBox::Ok);
        return;
    }
    FillSidesTable();
    CreateRefCloud();
    m_settings.templateFile = path;
    m_ui.edtTemplateFile->setText(path);
    UpdateBlockCloud();
    if (m_clouds.blockSize() > 0) {
        const CloudStats stats = computeCloudStats(m_clouds.blockPoints());
        m_ui.widget3DView->ZoomTo(
            toPoint(stats.minX, stats.minY, stats.minZ), toPoint(stats.maxX, stats.maxY, stats.maxZ));
    }
}

void Gantrel::FillSidesTable()
{
    QTableWidget *table = m_ui.tableBlockSides;
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    const QSignalBlocker blocker(table);
    table->clear();
    const auto &facets = m_blockShape.facets();
    table->setColumnCount(2);
    table->setRowCount(static_cast<int>(facets.size()) / 2 + 1);
    if (m_settings.facets.isEmpty())
        m_settings.facets = m_blockShape.sideNames();
    for (size_t i = 0; i < facets.size(); ++i) {
        auto *item = new QTableWidgetItem(facets[i].name);
        item->setData(Qt::UserRole, facets[i].id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_settings.facets.contains(facets[i].name) ? Qt::Checked : Qt::Unchecked);
        table->setItem(static_cast<int>(i / 2), static_cast<int>(i % 2), item);
    }
    table->resizeColumnsToContents();
}

void Gantrel::CreateRefCloud()
{
    const double clip = m_ui.cbClipHeight->isChecked() ? m_ui.spClipHeight->value() : 0.0;
    const double interval = m_ui.spinTemplateGridCellSize->value();
    if (m_blockShape.templatePoints().empty() || clip != m_dLastClipHeight || interval != m_dLastGridInterval) {
        m_blockShape.sampleFacets(interval, clip);
        m_dLastClipHeight = clip;
        m_dLastGridInterval = interval;
    }
    PointList points;
    for (const TemplatePoint &p : m_blockShape.pointsOfSides(m_settings.facets))
        points.push_back(CloudPoint{static_cast<float>(p.y), static_cast<float>(p.x), static_cast<float>(-p.z)});
    m_clouds.setReference(points);
    UpdateBlockCloud();
    ComputeFit(true);
}

void Gantrel::CollectEnabledSides(QStringList &facets) const
{
    facets.clear();
    const QTableWidget *table = m_ui.tableBlockSides;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (const QTableWidgetItem *item = table->item(row, column); item && item->checkState() == Qt::Checked)
                facets << item->text();
}

void Gantrel::OnUpdateBlockShapeProperties()
{
    CollectEnabledSides(m_settings.facets);
    qDebug() << "itemchanged";
    CreateRefCloud();
    UpdateBlockCloud();
}

void Gantrel::OnSelectBlockSides()
{
    const bool all = sender() == m_ui.btnSelectAll;
    {
        const QSignalBlocker blocker(m_ui.tableBlockSides);
        for (int row = 0; row < m_ui.tableBlockSides->rowCount(); ++row)
            for (int column = 0; column < m_ui.tableBlockSides->columnCount(); ++column)
                if (QTableWidgetItem *item = m_ui.tableBlockSides->item(row, column))
                    item->setCheckState(all ? Qt::Checked : Qt::Unchecked);
    }
    OnUpdateBlockShapeProperties();
}

void Gantrel::OnClickClipHeight()
{
    m_ui.spClipHeight->setEnabled(m_ui.cbClipHeight->isChecked());
    OnUpdateBlockShapeProperties();
}

void Gantrel::OnClickFilter()
{
    if (m_clouds.blockSize() == 0 || m_clouds.griddedSize() == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_clouds.clipSurvey(m_ui.spFilterDistance->value())) {
        ControlsToSettings(false);
        PreGridSurvey();
        ComputeFit(true);
        SettingsToControls();
        UpdateBlockCloud();
    }
    QApplication::restoreOverrideCursor();
}

void Gantrel::OnResetFilter()
{
    OnOpenSurvey(true);
    ComputeFit(true);
}

void Gantrel::UpdateBlockCloud()
{
    if (!m_clouds.hasReference())
        return;
    m_clouds.placeBlock(m_settings.transform.toMatrix());
    ShowPoints(false);
    m_ui.lbPointCount->setText(QStringLiteral("[%1 points, %2/%3 sides]")
                                   .arg(m_clouds.referenceSize())
                                   .arg(m_settings.facets.size())
                                   .arg(m_blockShape.facets().size()));
}

double Gantrel::ComputeFit(bool show)
{
    const std::optional<double> fit = m_clouds.fit();
    if (!fit)
        return 0.0;
    if (show)
        m_ui.edtFit->setText(QString::number(*fit * 1000.0, 'f', 2) + QStringLiteral(" mm"));
    return *fit;
}

void Gantrel::OnTransformControlChanged()
{
    auto *control = qobject_cast<QWidget *>(sender());
    if (!control || !control->hasFocus())
        return;
    ControlsToSettings(qobject_cast<QSlider *>(control) != nullptr);
    UpdateBlockCloud();
    ComputeFit(true);
    SettingsToControls();
}

void Gantrel::OnLockChanged()
{
    ControlsToSettings(false);
    SettingsToControls();
}

void Gantrel::OnClickFixRoll()
{
    OnLockChanged();
}

void Gantrel::OnClickFixPitch()
{
    OnLockChanged();
}

void Gantrel::OnClickFixHeading()
{
    OnLockChanged();
}

void Gantrel::QuickShift()
{
    if (!m_clouds.hasSurvey() || !m_clouds.hasReference()) {
        QMessageBox::warning(this, QStringLiteral("Quick Shift"), QStringLiteral("Please load clouds first"), QMessageBox::Ok);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CloudStats stats = computeCloudStats(m_clouds.surveyPoints());
    if (stats.count > 0) {
        m_settings.transform.x = stats.meanX;
        m_settings.transform.y = stats.meanY;
        m_settings.transform.z = stats.maxZ;
    }
    UpdateBlockCloud();
    ComputeFit(true);
    SettingsToControls();
    ZoomAll();
    QApplication::restoreOverrideCursor();
}

void Gantrel::Align()
{
    if (!m_clouds.hasSurvey() || !m_clouds.hasReference()) {
        QMessageBox::warning(this, QStringLiteral("Align"), QStringLiteral("Please load clouds first"), QMessageBox::Ok);
        return;
    }
    ControlsToSettings(false);
    if (m_settings.icpMethod)
        AlignICP();
    else
        AlignSearch();
    SettingsToControls();
}

void Gantrel::AlignICP()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PreGridSurvey();
    if (!m_clouds.hasGridded() || !m_clouds.hasReference()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    m_clouds.clearBlock();
    BlockTransform::Matrix result{};
    if (m_clouds.alignIcp(m_settings.transform.toMatrix(), result)) {
        m_settings.transform = BlockTransform::fromMatrix(result);
        UpdateBlockCloud();
        ComputeFit(true);
        SettingsToControls();
    } else {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(this, QStringLiteral("Align"), QStringLiteral("The Alginment failed to convert!!"), QMessageBox::Ok);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void Gantrel::AlignSearch()
{
    PreGridSurvey();
    if (!m_clouds.hasGridded() || !m_clouds.hasReference())
        return;
    QProgressDialog dialog(QStringLiteral("Aligning Block..."), QStringLiteral("Cancel"), 1, 100, this);
    dialog.setMinimumDuration(0);
    dialog.setWindowModality(Qt::WindowModal);
    Tvl::AppUtil::ProgressEmitter emitter(&dialog);
    BlockAligner aligner(m_settings.transform, m_clouds,
        AxisLocks{m_settings.fixedRoll, m_settings.fixedPitch, m_settings.fixedHeading});
    if (QApplication::keyboardModifiers() == Qt::ShiftModifier)
        aligner.buildShiftSteps();
    else
        aligner.buildSteps();
    aligner.run(&emitter);
    UpdateBlockCloud();
    ComputeFit(true);
    SettingsToControls();
}

ReportValues Gantrel::CollectReportValues() const
{
    ReportValues v;
    v.templateFile = m_settings.templateFile;
    v.gridInterval = m_ui.spinTemplateGridCellSize->value();
    if (m_ui.cbClipHeight->isChecked())
        v.clipHeight = m_ui.spClipHeight->value();
    v.surveyFile = m_settings.surveyFile;
    if (m_ui.cbGridSurvey->isChecked())
        v.surveyCellSize = m_ui.spinSurveyGridCellSize->value();
    v.x = m_ui.spXShift->value();
    v.y = m_ui.spYShift->value();
    v.z = m_ui.spZShift->value();
    v.heading = m_ui.spHeading->value();
    v.pitch = m_ui.spPitch->value();
    v.roll = m_ui.spRoll->value();
    v.fitText = m_ui.edtFit->text();
    return v;
}

QString Gantrel::exportFolder() const
{
    return QFileInfo(m_settings.surveyFile).absoluteDir().canonicalPath() + QLatin1Char('/');
}

void Gantrel::OnClickExport()
{
    const ReportValues values = CollectReportValues();
    QApplication::clipboard()->setText(DetectionReport::clipboardLine(values));
    const QString folder = exportFolder();
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = DetectionReport::fileStamp(now);

    // Each writer says whether its file was written: a file left by an
    // earlier export of the same second is no success.
    QString errors;
    // A write that failed adds the file and why; nothing to write adds nothing.
    const auto failed = [&errors](const QString &what, const QString &path, const QString &reason) {
        errors += what
            + (reason.isEmpty() ? QString() : QStringLiteral(" (%1: %2)").arg(path, reason))
            + QStringLiteral("\r\n");
    };
    QString reason;
    const QString survey = folder + stamp + QStringLiteral("_MB.pts");
    if (!DetectionReport::exportCloud(m_clouds.griddedPoints(), survey, &reason))
        failed(QStringLiteral("Export of Survey Data Failed"), survey, reason);
    reason.clear();
    const QString block = folder + stamp + QStringLiteral("_Block.pts");
    if (!DetectionReport::exportCloud(m_clouds.blockPoints(), block, &reason))
        failed(QStringLiteral("Export of Block Data Failed"), block, reason);
    reason.clear();
    const QString report = folder + stamp + QStringLiteral("_Report.txt");
    if (!DetectionReport::writeReport(DetectionReport::buildReport(values, now), report, &reason))
        failed(QStringLiteral("Export of Report Failed"), report, reason);

    if (!errors.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Export Report"),
            QStringLiteral("Errors occurred during export:\r\n") + errors, QMessageBox::Ok);
        return;
    }
    const auto answer = QMessageBox::information(this, QStringLiteral("Export Report"),
        QStringLiteral("Exporting Point files and Report succeeded.\n[File Names:") + stamp
            + QStringLiteral("]\nPress open button to view the export files in Windows Explorer. Note that alignment "
                             "result was also copied to clipboard."),
        QMessageBox::Open | QMessageBox::Ok);
    if (answer == QMessageBox::Open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void Gantrel::SetCameraToSurveyFile()
{
    if (m_clouds.surveySize() == 0)
        return;
    const CloudStats s = computeCloudStats(m_clouds.surveyPoints());
    m_ui.widget3DView->ZoomTo(toPoint(s.minX, s.minY, s.minZ), toPoint(s.maxX, s.maxY, s.maxZ));
}

void Gantrel::SetCameraToTemplateFile()
{
    if (m_clouds.blockSize() == 0)
        return;
    const CloudStats s = computeCloudStats(m_clouds.blockPoints());
    m_ui.widget3DView->ZoomTo(toPoint(s.minX, s.minY, s.minZ), toPoint(s.maxX, s.maxY, s.maxZ));
}

void Gantrel::ZoomAll()
{
    m_ui.widget3DView->ZoomAll();
}

void Gantrel::OnHelp()
{
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/GantrelHelp.pdf")));
}

void Gantrel::OnAbout()
{
    Tvl::AppUtil::showAboutBox(QStringList(), this);
}
