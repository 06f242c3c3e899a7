#include "displays/lineindicator/LineIndicatorWidget.h"

#include "displays/lineindicator/DiaSetupLineIndicatorWidget.h"
#include "displays/lineindicator/LineContent.h"
#include "displays/lineindicator/LineIndicatorWidgetWorker.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>

namespace Display {

LineIndicatorWidget::LineIndicatorWidget(QWidget *parent)
    : OrvixWidgetBase(parent)
{
    buildForm();
}

LineIndicatorWidget::~LineIndicatorWidget() = default;

void LineIndicatorWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LineIndicatorWidget"));
    resize(561, 324);
    setWindowTitle(tr("Line Indicator"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/LeftRight.png")));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QGridLayout(central);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, central);
    splitter->setObjectName(QStringLiteral("splitter"));
    // The labels only reserve the areas the window paints the images into.
    m_along = new QLabel(splitter);
    m_along->setObjectName(QStringLiteral("lbAlong"));
    QSizePolicy alongPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    alongPolicy.setVerticalStretch(3);
    m_along->setSizePolicy(alongPolicy);
    m_leftRight = new QLabel(splitter);
    m_leftRight->setObjectName(QStringLiteral("lbLeftRight"));
    QSizePolicy barPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    barPolicy.setVerticalStretch(1);
    m_leftRight->setSizePolicy(barPolicy);
    splitter->addWidget(m_along);
    splitter->addWidget(m_leftRight);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 0, 0);
    setCentralWidget(central);
}

void LineIndicatorWidget::initialise(const DisplayInit &init)
{
    setSettings(init.settings);
}

QVariantMap LineIndicatorWidget::getSettings() const
{
    QVariantMap map;
    m_settings.writeTo(map);
    return map;
}

void LineIndicatorWidget::setSettings(const QVariantMap &settings)
{
    m_settings.readFrom(settings);
}

OrvixWidgetWorker *LineIndicatorWidget::createWorker(int queueLimit)
{
    return new LineIndicatorWidgetWorker(queueLimit);
}

Tvl::OrvixShared::GuiMessage LineIndicatorWidget::createRequest()
{
    auto request = std::make_shared<LineContentRequest>();
    request->settings = m_settings;
    request->leftRightSize = m_leftRight->size();
    request->alongSize = m_along->size();
    Tvl::OrvixShared::GuiMessage message;
    message.content = std::move(request);
    return message;
}

void LineIndicatorWidget::onOwnContent(const Tvl::OrvixShared::GuiMessage &message)
{
    auto reply = std::dynamic_pointer_cast<const LineContentReply>(message.content);
    if (reply)
        m_lastReply = std::move(reply);
    update();
}

void LineIndicatorWidget::paintEvent(QPaintEvent *event)
{
    OrvixWidgetBase::paintEvent(event);
    if (!m_lastReply)
        return;
    QPainter painter(this);
    // The central widget and the splitter lie at the window's origin.
    painter.drawImage(m_leftRight->pos(), m_lastReply->leftRightImage);
    painter.drawImage(m_along->pos(), m_lastReply->alongImage);
}

void LineIndicatorWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = popupMenu(true);
    QAction *setup = menu->addAction(
        QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")), tr("Setup Display..."));
    connect(setup, &QAction::triggered, this, &LineIndicatorWidget::showSetupDialog);
    menu->exec(mapToGlobal(event->pos()));
}

bool LineIndicatorWidget::editSettings(sLineIndicatorSettings &settings)
{
    DiaSetupLineIndicatorWidget dialog(
        settings.timeRange, settings.horRange, settings.precision, settings.vehicleOpacity, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.timeRange = dialog.timeRange();
    settings.horRange = dialog.horRange();
    settings.precision = dialog.precision();
    settings.vehicleOpacity = dialog.vehicleOpacity();
    return true;
}

void LineIndicatorWidget::showSetupDialog()
{
    sLineIndicatorSettings settings = m_settings;
    if (editSettings(settings))
        applySetup(settings);
}

void LineIndicatorWidget::applySetup(const sLineIndicatorSettings &settings)
{
    m_settings = settings;
    refreshNow();
}

} // namespace Display
