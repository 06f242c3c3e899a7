#include "shell/DiaScreenShot.h"

#include "util/FilePaths.h"
#include "widgets/paths/PathWidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString Group = QStringLiteral("DiaScreenShot/");
const char *const ChartWithWorldFile = "Chart View (including TFW World File)";

// A widget indented under the option it belongs to.
QWidget *indented(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(25, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return holder;
}

} // namespace

DiaScreenShot::DiaScreenShot(const QString &defaultFolder, bool singleBeamEditorAvailable,
    bool colorScaleNotAllowed, QWidget *parent)
    : QDialog(parent)
    , m_colorScaleAllowed(!colorScaleNotAllowed)
{
    buildForm();
    m_rbSingleBeam->setEnabled(singleBeamEditorAvailable);

    QSettings settings;
    m_lastFormat
        = settings.value(Group + QStringLiteral("LastFormat"), QStringLiteral("tif")).toString();
    m_cbHideSliders->setChecked(
        settings.value(Group + QStringLiteral("Hide3DSLiders"), true).toBool());
    m_cbAddColorScale->setChecked(
        settings.value(Group + QStringLiteral("ShowColorScale"), false).toBool());
    m_cbAnnotation->setChecked(
        settings.value(Group + QStringLiteral("ShowColorScaleIncAnnot"), true).toBool());
    int view = settings.value(Group + QStringLiteral("View"), 1).toInt();
    if (view == 4 && !m_rbSingleBeam->isEnabled())
        view = 3;
    QRadioButton *const views[] = { m_rbChart, m_rb3D, m_rbSlice, m_rbSingleBeam, m_rbColorScale };
    (view >= 1 && view <= 5 ? views[view - 1] : m_rbChart)->setChecked(true);
    const bool clipboard
        = settings.value(Group + QStringLiteral("SaveToClipBoard"), false).toBool();
    (clipboard ? m_rbClipboard : m_rbFile)->setChecked(true);

    const QString proposed = Tvl::Util::joinPath(defaultFolder,
        Tvl::Util::timeStampedName(QStringLiteral("Screenshot"), m_lastFormat, false));
    Tvl::Widgets::PathWidgetSettings chooser = Tvl::Widgets::PathWidget::readSettings(settings,
        objectName(), Tvl::Widgets::PathWidgetSettings::SaveFile, defaultFolder, proposed);
    chooser.setFilters(
        { QStringLiteral("Tiff Image (*.tif *.tiff)"), QStringLiteral("JPG Image (*.jpg)"),
            QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("PNG Image (*.png)") });
    m_fileName->setSettings(chooser);
    // The proposal is new at every opening; the chooser keeps its folders.
    m_fileName->setPath(Tvl::Util::joinPath(
        m_fileName->currentDirectory().isEmpty() ? defaultFolder : m_fileName->currentDirectory(),
        Tvl::Util::timeStampedName(QStringLiteral("Screenshot"), m_lastFormat, false)));
    m_fileName->setReadOnly(true);

    restoreGeometry(settings.value(Group + QStringLiteral("geometry")).toByteArray());
    enableControls();
    if (!m_colorScaleAllowed) {
        m_cbAddColorScale->setChecked(false);
        m_cbAddColorScale->setEnabled(false);
    }
}

DiaScreenShot::~DiaScreenShot() = default;

void DiaScreenShot::buildForm()
{
    setObjectName(QStringLiteral("DiaScreenShot"));
    resize(489, 751);
    setWindowTitle(tr("Export Screenshot"));
    setAccessibleDescription(QStringLiteral("Export Screen Shots"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->addWidget(new QLabel(tr("Generate an image from a view and save it."), this), 0, 0);

    auto *output = new QGroupBox(tr("Output Image"), this);
    auto *outputLayout = new QVBoxLayout(output);
    m_rbClipboard = new QRadioButton(tr("Save To Clipboard"), output);
    m_rbFile = new QRadioButton(tr("Save To File"), output);
    m_lbFileName = new QLabel(tr("File Name:"), output);
    m_fileName = new Tvl::Widgets::PathWidget(output);
    outputLayout->addWidget(m_rbClipboard);
    outputLayout->addWidget(m_rbFile);
    outputLayout->addWidget(indented(output, { m_lbFileName, m_fileName }));
    grid->addWidget(output, 1, 0);

    auto *views = new QGroupBox(tr("Select View"), this);
    auto *viewLayout = new QVBoxLayout(views);
    m_rbChart = new QRadioButton(tr(ChartWithWorldFile), views);
    m_rbChart->setChecked(true);
    m_rbSlice = new QRadioButton(tr("Slice View"), views);
    m_rb3D = new QRadioButton(tr("3D View "), views);
    m_cbHideSliders = new QCheckBox(tr("Hide Sliders"), views);
    m_cbHideSliders->setChecked(true);
    m_cbAddColorScale = new QCheckBox(tr("Add Color Scale"), views);
    m_cbAddColorScale->setChecked(true);
    m_rbSingleBeam = new QRadioButton(tr("Single Beam Editor"), views);
    m_rbColorScale = new QRadioButton(tr("Color Scale"), views);
    m_cbAnnotation = new QCheckBox(tr("Include Text Annotation"), views);
    m_cbAnnotation->setChecked(true);
    const QString tip = tr("Make sure that the Color Scale is less high then the 3D view!");
    m_cbAddColorScale->setToolTip(tip);
    m_cbAnnotation->setToolTip(tip);
    viewLayout->addWidget(m_rbChart);
    viewLayout->addWidget(m_rbSlice);
    viewLayout->addWidget(m_rb3D);
    viewLayout->addWidget(indented(views, { m_cbHideSliders }));
    viewLayout->addWidget(indented(views, { m_cbAddColorScale }));
    viewLayout->addWidget(m_rbSingleBeam);
    viewLayout->addWidget(m_rbColorScale);
    viewLayout->addWidget(indented(views, { m_cbAnnotation }));
    grid->addWidget(views, 2, 0);
    grid->setRowStretch(3, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 4, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaScreenShot::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaScreenShot::reject);
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *> { m_rbChart, m_rbSlice,
             m_rb3D, m_rbColorScale, m_cbAnnotation, m_rbClipboard, m_rbFile })
        connect(button, &QAbstractButton::clicked, this, &DiaScreenShot::enableControls);
}

void DiaScreenShot::enableControls()
{
    m_cbHideSliders->setEnabled(m_rb3D->isChecked());
    m_cbAddColorScale->setEnabled(m_rb3D->isChecked() && m_colorScaleAllowed);
    m_cbAnnotation->setEnabled(m_rbColorScale->isEnabled() && m_rbColorScale->isChecked());
    const bool clipboard = m_rbClipboard->isChecked();
    m_lbFileName->setEnabled(!clipboard);
    m_fileName->setEnabled(!clipboard);
    m_rbChart->setText(clipboard ? tr("Chart View") : tr(ChartWithWorldFile));
}

ScreenShotOptions DiaScreenShot::screenShotOptions() const
{
    ScreenShotOptions options;
    if (m_rb3D->isChecked())
        options.view = 2;
    else if (m_rbChart->isChecked())
        options.view = 1;
    else if (m_rbSlice->isChecked())
        options.view = 3;
    else if (m_rbSingleBeam->isChecked())
        options.view = 4;
    else
        options.view = 5;
    options.fileName = m_fileName->currentPath();
    options.hideSliders = m_cbHideSliders->isChecked();
    options.addColorScale = m_cbAddColorScale->isChecked();
    options.saveToClipboard = m_rbClipboard->isChecked();
    options.includeAnnotation = m_cbAnnotation->isChecked();
    return options;
}

void DiaScreenShot::saveSettings(bool accepted)
{
    QSettings settings;
    m_fileName->saveSettings(settings, objectName());
    const ScreenShotOptions options = screenShotOptions();
    settings.setValue(Group + QStringLiteral("LastFormat"), m_lastFormat);
    settings.setValue(Group + QStringLiteral("ShowColorScale"), options.addColorScale);
    settings.setValue(Group + QStringLiteral("ShowColorScaleIncAnnot"), options.includeAnnotation);
    settings.setValue(Group + QStringLiteral("Hide3DSLiders"), options.hideSliders);
    settings.setValue(Group + QStringLiteral("View"), options.view);
    settings.setValue(Group + QStringLiteral("SaveToClipBoard"), options.saveToClipboard);
    if (accepted)
        settings.setValue(Group + QStringLiteral("geometry"), saveGeometry());
}

void DiaScreenShot::accept()
{
    saveSettings(true);
    QDialog::accept();
}

void DiaScreenShot::reject()
{
    saveSettings(false);
    QDialog::reject();
}
