/*
 * Edits the settings of a GeoTIFF background layer and can create such an image from the current
 * view. readFrom and writeTo move the file name, opacity, mask colour and CRS choice between the
 * property map and the form. The buttons work on the form, so their results reach a layer with the
 * next writeTo. Creating an image relies on the values kept by setViewRect and setProjectCrs,
 * which have to come first. Message boxes, file and colour choice and image creation go through
 * virtual methods that a subclass can replace.
 */
#include "view/widgets/GeoTiffLayerSettingsWidget.h"

#include "geodesy/GeodeticReader.h"
#include "geodesy/WMSImageCreator.h"
#include "ui_GeoTiffLayerSettingsWidget.h"
#include "util/widgets/ProgressEmitter.h"
#include "view/LayerKindRegistry.h"
#include "view/widgets/LayerWidgetResources.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace Tvl::ViewLayers {

namespace {
const QString kFileName = QStringLiteral("FileName");
const QString kOpacity = QStringLiteral("Opacity");
const QString kMaskColor = QStringLiteral("MaskColor");
const QString kUseMaskColor = QStringLiteral("UseMaskColor");
const QString kIgnoreCrs = QStringLiteral("IgnoreGTiffCRS");
// Opacity is stored in percent, while the slider holds its complement, the transparency.
constexpr int kOpaque = 100;
constexpr int kBackgroundSize = 1200;
constexpr int kReserveAttempts = 100;

// A new empty file named as the path, or with 1, 2, ... before the suffix, created exclusively
// so that nothing planted under such a name (a link among them) is written through; empty when
// none could be made.
QString reserveNewFile(const QString &path)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    const QString suffix = QLatin1Char('.') + info.suffix();
    // For /a/map.tif the candidates run from /a/map.tif through /a/map1.tif to /a/map99.tif.
    for (int n = 0; n < kReserveAttempts; ++n) {
        const QString candidate = n == 0 ? path : stem + QString::number(n) + suffix;
        QFile file(candidate);
        // NewOnly makes the open fail when the name exists, so testing and creating are one step.
        // The file closes as it leaves scope and stays behind empty, holding the name for the
        // image creator.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
    }
    return QString();
}
} // namespace

GeoTiffLayerSettingsWidget::GeoTiffLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::GeoTiffLayerSettingsWidget>())
{
    registerLayerWidgetResources();
    m_ui->setupUi(this);
    fillCrsModes();
    connect(m_ui->butInfo, &QToolButton::clicked, this, [this] { onShowGeoTiffCrs(); });
    connect(m_ui->butBrowseGeoTiff, &QToolButton::clicked, this, [this] { onBrowseGeoTiff(); });
    connect(m_ui->butBrowseMaskColor, &QToolButton::clicked, this, [this] { onBrowseMaskColor(); });
    // The clicked signal of a check box comes from the user and not from setChecked, so readFrom
    // has to call updateControls itself.
    connect(m_ui->cbMaskColor, &QCheckBox::clicked, this, [this] { updateControls(); });
    connect(m_ui->butLoadOpenStreetMapTile, &QPushButton::clicked, this, [this] { onLoadOsmBackground(); });
    connect(m_ui->cbTransparent, &QCheckBox::clicked, this, [this] { updateControls(); });
    connect(m_ui->slTransparent, &QSlider::valueChanged, this, [this] { updateControls(); });
    m_ui->progressBar->hide();
}

GeoTiffLayerSettingsWidget::~GeoTiffLayerSettingsWidget() = default;

int GeoTiffLayerSettingsWidget::layerKind() const
{
    return View::LayerKindGeoTiff;
}

void GeoTiffLayerSettingsWidget::fillCrsModes()
{
    // The item data is the ignore flag itself: readFrom searches for it and writeTo stores it, so
    // neither depends on the translated text.
    m_ui->cmbCRSMode->addItem(tr("Use GeoTiff CRS"), false);
    m_ui->cmbCRSMode->addItem(tr("Ignore GeoTiff CRS"), true);
    m_ui->cmbCRSMode->setCurrentIndex(0);
}

void GeoTiffLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    const QVariantMap map = settings.toVariantMap();
    const QString fileName = map.value(kFileName).toString();
    // A missing opacity reads as 0, which counts as transparent.
    const int opacity = map.value(kOpacity).toInt();
    const QColor maskColor = map.value(kMaskColor).value<QColor>();
    const bool useMask = map.value(kUseMaskColor).toBool();
    const bool ignoreCrs = map.value(kIgnoreCrs, false).toBool();

    const int mode = m_ui->cmbCRSMode->findData(ignoreCrs);
    // findData returns -1 for no match, and that falls back to the first entry, using the file's
    // CRS.
    m_ui->cmbCRSMode->setCurrentIndex(mode < 1 ? 0 : mode);
    const bool transparent = opacity != kOpaque;
    m_ui->cbTransparent->setChecked(transparent);
    m_ui->slTransparent->setEnabled(transparent);
    m_ui->edtGeoTiff->setText(fileName);
    // The slider holds to 1..99, so an opaque layer leaves it at 1.
    m_ui->slTransparent->setValue(kOpaque - opacity);
    m_ui->lbMaskColor->setBackgroundColor(maskColor);
    m_ui->cbMaskColor->setChecked(useMask);
    updateControls();
}

void GeoTiffLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    // A slider at 30 is stored as opacity 70. With the box unticked the slider is ignored and 100
    // is stored, which readFrom takes as the sign of an opaque layer.
    const int opacity = m_ui->cbTransparent->isChecked() ? kOpaque - m_ui->slTransparent->value() : kOpaque;
    settings.setProperties({ { kFileName, m_ui->edtGeoTiff->text() },
        { kMaskColor, m_ui->lbMaskColor->backgroundColor() }, { kOpacity, opacity },
        { kUseMaskColor, m_ui->cbMaskColor->isChecked() }, { kIgnoreCrs, m_ui->cmbCRSMode->currentData().toBool() } });
}

void GeoTiffLayerSettingsWidget::setViewRect(const Tvl::Math::Rect2D &rect)
{
    m_viewRect = rect;
}

void GeoTiffLayerSettingsWidget::setProjectCrs(const Tvl::Math::CRSDef &crs)
{
    m_projectCrs = crs;
}

QString GeoTiffLayerSettingsWidget::backgroundFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/backgrounds");
    // mkpath also succeeds for a folder that exists, so the permissions are set again on each
    // call. The path is returned even if the folder could not be made; reserveNewFile then finds
    // no name it can create and the caller reports the failure.
    if (QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

void GeoTiffLayerSettingsWidget::showMessage(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, QString(), text, QMessageBox::Ok, this);
    box.exec();
}

QString GeoTiffLayerSettingsWidget::askImageFile(const QString &start)
{
    return QFileDialog::getOpenFileName(this, tr("Open Geo Tiff File"), start, QStringLiteral("Tiff Image(*.tif *.tiff)"));
}

QColor GeoTiffLayerSettingsWidget::askColor(const QColor &start)
{
    QColorDialog dialog(start, this);
    // An invalid colour stands for a cancelled dialog; onBrowseMaskColor tests for it.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}

qint32 GeoTiffLayerSettingsWidget::createBackgroundImage(const QString &path, const Tvl::Math::Rect2D &rect,
    const Tvl::Math::CRSDef &crs, Tvl::Util::IProgress *progress)
{
    // The size asked for is 1200 by 1200 whatever the proportions of the rectangle.
    GDALWrapper::WMSImageCreator creator(QSize(kBackgroundSize, kBackgroundSize), crs, QString());
    return creator.createImageFile(path, rect, progress);
}

void GeoTiffLayerSettingsWidget::updateControls()
{
    const bool mask = m_ui->cbMaskColor->isChecked();
    m_ui->lbMaskColor->setEnabled(mask);
    m_ui->butBrowseMaskColor->setEnabled(mask);
    const bool transparent = m_ui->cbTransparent->isChecked();
    m_ui->slTransparent->setEnabled(transparent);
    m_ui->lbTransparent->setEnabled(transparent);
    // The label shows the transparency as the slider has it, not the stored opacity.
    m_ui->lbTransparent->setText(QString::number(m_ui->slTransparent->value()) + QLatin1Char('%'));
}

void GeoTiffLayerSettingsWidget::onBrowseGeoTiff()
{
    const QString chosen = askImageFile(m_ui->edtGeoTiff->text());
    // A cancelled file dialog returns an empty string, and the current file name then stays.
    if (!chosen.isEmpty())
        m_ui->edtGeoTiff->setText(chosen);
}

void GeoTiffLayerSettingsWidget::onBrowseMaskColor()
{
    const QColor chosen = askColor(m_ui->lbMaskColor->backgroundColor());
    if (chosen.isValid())
        m_ui->lbMaskColor->setBackgroundColor(chosen);
}

void GeoTiffLayerSettingsWidget::onShowGeoTiffCrs()
{
    const QString path = m_ui->edtGeoTiff->text();
    // isFile also turns away a folder typed into the box.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        showMessage(QMessageBox::Critical, tr("Geo Tiff file does not exist"));
        return;
    }
    const GDALWrapper::GeodeticReader reader(path);
    if (!reader.isOk() || !reader.hasGeoreference()) {
        showMessage(QMessageBox::Critical, tr("Geo Tiff does not contain a transform. Is it a real Geo tiff?"));
        return;
    }
    const QString projection = reader.projection();
    // A georeferenced file without a projection is still usable, so this is told as information
    // and not as an error.
    if (projection.isEmpty()) {
        showMessage(QMessageBox::Information,
            tr("Geo Tiff does not contain a CRS Datum.\nYou can still use it assuming it has the same CRS as the "
               "project."));
        return;
    }
    QApplication::clipboard()->setText(projection);
    showMessage(QMessageBox::Information,
        tr("Geo Tiff CRS/WKT:\n") + projection + QStringLiteral("\n\n") + tr("Note: WKT was copied to windows clipboard."));
}

// Creates an image of the stored view rectangle and puts its path into the file box. Returns true
// on success; before each false the user has been told the reason.
bool GeoTiffLayerSettingsWidget::onLoadOsmBackground()
{
    // Both preconditions are tested before a file name is reserved, so these early returns leave
    // no empty file in the folder.
    if (m_viewRect.isNull()) {
        showMessage(QMessageBox::Critical, tr("Current Chart View rectangle is not valid"));
        return false;
    }
    if (m_projectCrs.kind == Math::CRSDef::KindNone) {
        showMessage(QMessageBox::Critical, tr("For this operation the project CRS must be set in the Project Properties"));
        return false;
    }
    const QString path = reserveNewFile(backgroundFolder() + QStringLiteral("/Sweldra_OSM.tif"));
    if (path.isEmpty()) {
        // The creator has not run and there is no status to report, so its code 4 supplies both
        // the text and the number.
        showMessage(QMessageBox::Critical, tr("Operation Failed, ") + GDALWrapper::WMSImageCreator::errorText(4)
                + QStringLiteral("(4)"));
        return false;
    }
    m_ui->progressBar->show();
    auto emitter = std::make_unique<AppUtil::ProgressEmitter>(m_ui->progressBar);
    // The image is made in a direct call that holds up the event loop, so pending events are
    // handled here to let the bar appear first.
    QCoreApplication::processEvents();
    const qint32 status = createBackgroundImage(path, m_viewRect, m_projectCrs, emitter.get());
    m_ui->progressBar->hide();
    // The emitter works on the progress bar and is released before any message box opens.
    emitter.reset();
    if (status != 0) {
        // The reserved file must go after a failure, or it would keep the name occupied and push
        // the next attempt on to a higher number.
        QFile::remove(path);
        showMessage(QMessageBox::Critical, tr("Operation Failed, ") + GDALWrapper::WMSImageCreator::errorText(status)
                + QLatin1Char('(') + QString::number(status) + QLatin1Char(')'));
        return false;
    }
    showMessage(QMessageBox::Information, tr("Image '") + path + tr("' created successfully."));
    // Set on success alone, so a failed attempt keeps the file chosen before.
    m_ui->edtGeoTiff->setText(path);
    return true;
}

} // namespace Tvl::ViewLayers
