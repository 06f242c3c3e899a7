#include "displays/alerts/AlertWidget.h"

#include "displays/alerts/AlertDisplayContent.h"
#include "displays/alerts/AlertWidgetWorker.h"
#include "displays/alerts/DiaSetupAlertWidget.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>

AlertWidget::AlertWidget(QWidget *parent)
    : Display::OrvixWidgetBase(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AlertWidget"));
    resize(504, 358);
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/traffic_lights.png")));
    setWindowTitle(displayName());

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QGridLayout(central);
    layout->setObjectName(QStringLiteral("gridLayout_2"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(central);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    m_pictureLabel = new QLabel;
    m_pictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea->setWidget(m_pictureLabel);
    layout->addWidget(scrollArea, 0, 0);
    setCentralWidget(central);

    m_contextMenu = popupMenu(false);
    QAction *setup = m_contextMenu->addAction(
        QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")), tr("Setup Display..."));
    connect(setup, &QAction::triggered, this, &AlertWidget::openSetupDialog);
}

AlertWidget::~AlertWidget() = default;

QString AlertWidget::displayName() const
{
    return tr("Alert Display");
}

void AlertWidget::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    refreshNow();
}

void AlertWidget::initialise(const Display::DisplayInit &init)
{
    setSettings(init.settings);
}

Display::OrvixWidgetWorker *AlertWidget::createWorker(int queueLimit)
{
    return new AlertWidgetWorker(queueLimit);
}

Tvl::OrvixShared::GuiMessage AlertWidget::createRequest()
{
    auto request = std::make_shared<AlertContentRequest>();
    request->showAll = m_settings.showAll;
    request->selectedAlerts = m_settings.selectedAlerts;
    request->size = size();
    request->lineHeight = fontMetrics().height();
    request->backgroundColor = m_backgroundColor;
    return Tvl::OrvixShared::GuiMessage { request };
}

void AlertWidget::onOwnContent(const Tvl::OrvixShared::GuiMessage &message)
{
    if (auto reply = std::dynamic_pointer_cast<const AlertContentReply>(message.content)) {
        m_content = reply;
        m_pictureLabel->setPixmap(QPixmap::fromImage(reply->image));
    } else if (auto list = std::dynamic_pointer_cast<const AlertContentSettings>(message.content)) {
        m_typeNames = list->typeNames;
        m_alertList = list->status.entries;
    }
    update();
}

bool AlertWidget::runSetupDialog(AlertDisplaySettings &settings)
{
    DiaSetupAlertWidget dialog(settings, m_alertList, m_typeNames, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

void AlertWidget::openSetupDialog()
{
    AlertDisplaySettings settings = m_settings;
    if (!runSetupDialog(settings))
        return;
    m_settings = settings;
    refreshNow();
}

void AlertWidget::contextMenuEvent(QContextMenuEvent *event)
{
    m_contextMenu->exec(event->globalPos());
}
