/*
 * Edits which map service a layer draws and how transparent it is, and lets the user open or empty
 * the tile cache. The layer stores opacity while the slider shows transparency, so readFrom() and
 * writeTo() each subtract from 100. The cache buttons act at once on the shared folder and do not
 * touch the layer's settings. Opening a folder and asking for confirmation go through virtual
 * methods that a subclass can replace.
 */
#include "view/widgets/WMSLayerSettingsWidget.h"

#include "geodesy/WMSImageCreator.h"
#include "geodesy/WebMapServiceList.h"
#include "ui_WMSLayerSettingsWidget.h"
#include "util/FilePaths.h"
#include "view/LayerKindRegistry.h"

#include <QDesktopServices>
#include <QMessageBox>

namespace Tvl::ViewLayers {

namespace {
const QString kMapSource = QStringLiteral("MapSource");
const QString kOpacity = QStringLiteral("Opacity");
constexpr int kOpaque = 100;
} // namespace

WMSLayerSettingsWidget::WMSLayerSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WMSLayerSettingsWidget>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnExploreCache, &QPushButton::clicked, this, [this] { onExploreCache(); });
    connect(m_ui->btnClearCache, &QPushButton::clicked, this, [this] { onClearCache(); });
    connect(m_ui->cbTransparent, &QCheckBox::clicked, this, [this] { updateControls(); });
    connect(m_ui->slTransparent, &QSlider::valueChanged, this, [this] { updateControls(); });
    // The service's id becomes the item data and is what gets stored; the name is only shown.
    for (const auto &service : GDALWrapper::wmsServiceList())
        m_ui->cmbService->addItem(service.second, service.first);
    m_ui->cmbService->setCurrentIndex(m_ui->cmbService->count() > 0 ? 0 : -1);
}

WMSLayerSettingsWidget::~WMSLayerSettingsWidget() = default;

int WMSLayerSettingsWidget::layerKind() const
{
    return View::LayerKindMapService;
}

void WMSLayerSettingsWidget::readFrom(const Tvl::View::LayerSettings &settings)
{
    const QVariantMap map = settings.toVariantMap();
    // An id that is not in the list gives index -1, which leaves the box without a selection;
    // writeTo() then stores 0 as the source.
    m_ui->cmbService->setCurrentIndex(m_ui->cmbService->findData(map.value(kMapSource).toInt()));
    const int opacity = map.value(kOpacity).toInt();
    const bool transparent = opacity != kOpaque;
    m_ui->cbTransparent->setChecked(transparent);
    // Opacity 70 ticks the box and puts the slider at 30. At 100 the slider is left where it was,
    // so ticking the box later starts from that position.
    if (transparent)
        m_ui->slTransparent->setValue(kOpaque - opacity);
    // Needed because setChecked() does not emit clicked, and setValue() emits valueChanged only
    // when the value differs.
    updateControls();
}

void WMSLayerSettingsWidget::writeTo(Tvl::View::LayerSettings &settings)
{
    const int source = m_ui->cmbService->currentIndex() >= 0 ? m_ui->cmbService->currentData().toInt() : 0;
    // With the box off the slider is ignored and 100 is stored.
    const int opacity = m_ui->cbTransparent->isChecked() ? kOpaque - m_ui->slTransparent->value() : kOpaque;
    settings.setProperties({ { kMapSource, source }, { kOpacity, opacity } });
}

void WMSLayerSettingsWidget::setProjectCrs(const Tvl::Math::CRSDef &crs)
{
    m_ui->lbCRSWarning->setText(crs.kind != Math::CRSDef::KindNone
            ? QString()
            : QStringLiteral("WARNING: Project CRS is required but not set. No tiles will be drawn!"));
}

QString WMSLayerSettingsWidget::cacheFolder()
{
    return GDALWrapper::wmsCacheFolder();
}

void WMSLayerSettingsWidget::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

bool WMSLayerSettingsWidget::confirmClearCache(const QString &folder)
{
    return QMessageBox::question(this, tr("Clear Cache"),
               tr("Clear all files from cache folder'") + folder + QStringLiteral("'?"),
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void WMSLayerSettingsWidget::updateControls()
{
    const bool transparent = m_ui->cbTransparent->isChecked();
    m_ui->slTransparent->setEnabled(transparent);
    m_ui->lbTransparent->setEnabled(transparent);
    m_ui->lbTransparent->setText(QString::number(m_ui->slTransparent->value()) + QLatin1Char('%'));
}

void WMSLayerSettingsWidget::onExploreCache()
{
    const QString folder = cacheFolder();
    // Tolerant mode lets a path with characters such as spaces still form a valid URL.
    if (!folder.isEmpty())
        openUrl(QUrl(QStringLiteral("file:///") + folder, QUrl::TolerantMode));
}

void WMSLayerSettingsWidget::onClearCache()
{
    const QString folder = cacheFolder();
    // An empty folder name ends here before any question is asked, and anything but Yes leaves the
    // files alone.
    if (folder.isEmpty() || !confirmClearCache(folder))
        return;
    Util::clearFolder(folder);
}

} // namespace Tvl::ViewLayers
