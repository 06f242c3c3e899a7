#include "displays/echosounder/DiaESBlocking.h"

#include "displays/pingresult/BlockLimitPairDefs.h"
#include "view/TvlProfilePlot.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace Display {

namespace {

const QString settingsGroup = QStringLiteral("DiaESBlocking");

} // namespace

DiaESBlocking::DiaESBlocking(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    m_plot->addAddIn(&m_addIn);
    m_plot->setInteractionMode(0);
    m_plot->setBackgroundColor(Qt::white);
    m_addIn.setBlockLimitPairs(Blocking::createBlockLimitPairDefs(configuration), true);
    QSettings settings;
    settings.beginGroup(settingsGroup);
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

DiaESBlocking::~DiaESBlocking()
{
    // The plot made itself the add-in's parent; the add-in is a member, not the plot's to free.
    m_addIn.setParent(nullptr);
    m_addIn.setPlot(nullptr);
    m_form.reset();
}

void DiaESBlocking::buildForm()
{
    setObjectName(QStringLiteral("DiaESBlocking"));
    resize(432, 563);
    setSizeGripEnabled(true);
    setWindowTitle(tr("E/S Quick blocking"));
    auto *outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    m_form = std::make_unique<QWidget>();
    outerLayout->addWidget(m_form.get());
    auto *grid = new QGridLayout(m_form.get());
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    auto *plotFrame = new QFrame(m_form.get());
    plotFrame->setObjectName(QStringLiteral("frame"));
    plotFrame->setFrameShape(QFrame::Panel);
    plotFrame->setFrameShadow(QFrame::Raised);
    auto *plotGrid = new QGridLayout(plotFrame);
    plotGrid->setObjectName(QStringLiteral("gridLayout_2"));
    plotGrid->setSpacing(6);
    plotGrid->setContentsMargins(11, 11, 11, 11);
    m_plot = new Tvl::View::TvlProfilePlot(plotFrame);
    m_plot->setObjectName(QStringLiteral("plotGraph"));
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    plotGrid->addWidget(m_plot, 0, 0);
    grid->addWidget(plotFrame, 0, 0);

    auto *fieldFrame = new QFrame(m_form.get());
    fieldFrame->setObjectName(QStringLiteral("frame_4"));
    fieldFrame->setFrameShape(QFrame::Panel);
    fieldFrame->setFrameShadow(QFrame::Raised);
    auto *fields = new QGridLayout(fieldFrame);
    fields->setObjectName(QStringLiteral("gridLayout"));
    fields->setSpacing(6);
    fields->setContentsMargins(11, 11, 11, 11);
    const char *texts[] = { QT_TR_NOOP("Depth"), QT_TR_NOOP("Slant Range"), QT_TR_NOOP("Corridor"),
        QT_TR_NOOP("Sector") };
    int box = 1;
    for (int row = 0; row < 4; ++row) {
        auto field = [&](Qt::LayoutDirection direction) {
            auto *spin = new QDoubleSpinBox(fieldFrame);
            spin->setObjectName(box == 1 ? QStringLiteral("doubleSpinBox")
                                         : QStringLiteral("doubleSpinBox_%1").arg(box));
            ++box;
            spin->setWrapping(false);
            spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
            spin->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            spin->setLayoutDirection(direction);
            return spin;
        };
        fields->addWidget(field(Qt::RightToLeft), row, 0);
        auto *label = new QLabel(tr(texts[row]), fieldFrame);
        label->setObjectName(QStringLiteral("label_%1").arg(row + 3));
        label->setAlignment(Qt::AlignCenter);
        if (row == 0)
            label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        fields->addWidget(label, row, 1);
        fields->addWidget(field(Qt::LeftToRight), row, 2, 1, 2);
    }
    grid->addWidget(fieldFrame, 1, 0);
}

void DiaESBlocking::closeEvent(QCloseEvent *event)
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    QDialog::closeEvent(event);
}

} // namespace Display
