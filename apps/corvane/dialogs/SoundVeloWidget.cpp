#include "dialogs/SoundVeloWidget.h"

#include "dialogs/DiaHistory.h"

#include "platform/desktop/DesktopUrlOpener.h"
#include "surveyconfig/svp/SvpFileImporter.h"
#include "view/TvlProfilePlot.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>

SoundVeloWidget::SoundVeloWidget(const Tvl::SurveyConfig::SvpProfile &profile, const QString &source,
    double svpOffset, double limitDepth, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_source(source)
    , m_offset(svpOffset)
    , m_opener(std::make_shared<Tvl::Platform::DesktopUrlOpener>())
{
    setObjectName(QStringLiteral("SoundVeloWidget"));
    resize(743, 715);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    m_table = new QTableWidget(splitter);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    QSizePolicy tablePolicy = m_table->sizePolicy();
    tablePolicy.setVerticalStretch(2);
    m_table->setSizePolicy(tablePolicy);
    m_plot = new Tvl::View::TvlProfilePlot(splitter);
    m_plot->setObjectName(QStringLiteral("widgetPlot"));
    QSizePolicy plotPolicy = m_plot->sizePolicy();
    plotPolicy.setHorizontalStretch(6);
    m_plot->setSizePolicy(plotPolicy);
    splitter->setStretchFactor(1, 6);
    grid->addWidget(splitter, 0, 0);
    auto *row = new QHBoxLayout;
    m_info = new QLineEdit(this);
    m_info->setObjectName(QStringLiteral("edtFileInfo"));
    m_info->setReadOnly(true);
    auto *exportButton = new QPushButton(tr("Export Adjusted..."), this);
    exportButton->setObjectName(QStringLiteral("btnExportAdjustedSVP"));
    exportButton->setToolTip(tr("Export The Adjusted profile to an ASCII file"));
    row->addWidget(m_info);
    row->addWidget(exportButton);
    grid->addLayout(row, 1, 0);

    connect(exportButton, &QPushButton::clicked, this, &SoundVeloWidget::exportAdjusted);
    m_plot->setInteractionMode(0);
    m_plot->setBackground(QBrush(QColor(240, 240, 240)));
    m_chooseFile = [this](const QString &caption, const QString &start, const QString &filter) {
        return QFileDialog::getSaveFileName(this, caption, start, filter);
    };
    m_message = [this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, tr("Export SVP"), text, buttons, this);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    if (m_offset != 0.0) {
        // The same ramp the project applies to the profile it traces with.
        m_adjusted = m_profile;
        m_adjusted.adjustVelocities(m_offset, limitDepth);
    }
    fillTable();
    drawPlot();
    m_info->setText(m_source);
}

SoundVeloWidget::~SoundVeloWidget() = default;

void SoundVeloWidget::setUrlOpener(std::shared_ptr<Tvl::Platform::IUrlOpener> opener)
{
    m_opener = std::move(opener);
}

void SoundVeloWidget::fillTable()
{
    const bool adjusted = m_adjusted.entryCount() > 0;
    QStringList headers { tr("Depth [m]"), tr("SV [m/s]") };
    if (adjusted)
        headers << tr("Adjust [m/s]");
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    const auto &base = m_profile.getEntries();
    m_table->setRowCount(static_cast<int>(base.size()));
    for (std::size_t i = 0; i < base.size(); ++i) {
        const int r = static_cast<int>(i);
        m_table->setItem(r, 0, new QTableWidgetItem(QString::number(base[i].depth, 'f', 2)));
        m_table->setItem(r, 1, new QTableWidgetItem(QString::number(base[i].velocity, 'f', 2)));
        if (adjusted && i < m_adjusted.getEntries().size())
            m_table->setItem(r, 2,
                new QTableWidgetItem(QString::number(m_adjusted.getEntries()[i].velocity - base[i].velocity, 'f', 2)));
    }
    m_table->resizeColumnsToContents();
}

void SoundVeloWidget::drawPlot()
{
    m_plot->xAxis->ticker()->setTickCount(3);
    m_plot->xAxis2->setVisible(true);
    m_plot->xAxis2->setTickLabels(false);
    m_plot->yAxis->setNumberFormat(QStringLiteral("f"));
    m_plot->yAxis->setNumberPrecision(1);
    m_plot->yAxis->setRangeReversed(true);
    m_plot->yAxis2->setVisible(true);
    m_plot->yAxis2->setTickLabels(false);
    m_plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    const auto curveOf = [this](const Tvl::SurveyConfig::SvpProfile &profile, const QColor &colour, const QString &name) {
        // The plot owns its plottables.
        auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        curve->setName(name);
        curve->setPen(QPen(QBrush(colour), 2));
        curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, colour, 6));
        curve->setSelectable(QCP::stNone);
        QVector<double> velocity;
        QVector<double> depth;
        for (const auto &e : profile.getEntries()) {
            velocity << e.velocity;
            depth << e.depth;
        }
        curve->setData(velocity, depth);
    };
    curveOf(m_profile, Qt::black, QStringLiteral("Svp"));
    const bool adjusted = m_adjusted.entryCount() > 0;
    if (adjusted)
        curveOf(m_adjusted, Qt::blue, QStringLiteral("Adjusted"));
    m_plot->legend->setVisible(adjusted);
    m_plot->rescaleAxes();
    m_plot->replot();
}

QString SoundVeloWidget::suggestedExportPath() const
{
    const QFileInfo source(m_source);
    return source.absolutePath() + QLatin1Char('/') + source.baseName() + QStringLiteral("_Adjusted.txt");
}

void SoundVeloWidget::exportAdjusted()
{
    if (m_adjusted.entryCount() == 0) {
        m_message(QMessageBox::Critical, tr("Can not export. The Adjusted Profile is empty."), QMessageBox::Ok);
        return;
    }
    const QString path
        = m_chooseFile(tr("Select ASCII File for Export"), suggestedExportPath(), tr("Svp ASCII File (*.txt)"));
    if (path.isEmpty())
        return;
    const Tvl::SurveyConfig::SvpFileImporter writer(m_adjusted);
    if (!writer.writeSvpVersion2(path)) {
        m_message(QMessageBox::Critical, tr("Error writing file."), QMessageBox::Ok);
        return;
    }
    const QMessageBox::StandardButton answer = m_message(QMessageBox::Information,
        tr("Export of SVP profile was successful.") + QLatin1Char('\n')
            + tr("Press Open to load the Export folder in the Explorer."),
        QMessageBox::Open | QMessageBox::Ok);
    if (answer == QMessageBox::Open && m_opener)
        m_opener->openUrl(DiaHistory::fileUrl(QFileInfo(path).absolutePath()));
}
