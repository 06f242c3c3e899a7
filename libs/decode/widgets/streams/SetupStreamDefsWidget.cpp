#include "decode/widgets/streams/SetupStreamDefsWidget.h"

#include "decode/widgets/streams/DiaEditStream.h"

#include "util/widgets/WidgetUtils.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace Tvl::AppWidgets {

using Decode::Fmt::StreamDef;

namespace {

QTableWidgetItem *readOnlyItem(const QString &text, bool centred)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (centred)
        item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

SetupStreamDefsWidget::SetupStreamDefsWidget(QWidget *parent)
    : QWidget(parent)
    , m_editor(runStreamEditDialog)
{
    setObjectName(QStringLiteral("SetupStreamDefsWidget"));
    setWindowTitle(tr("Setup Outputs"));

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableOutputs"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_btnAdd = new QPushButton(tr("Add..."), this);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    m_btnEdit = new QPushButton(tr("Edit..."), this);
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_btnRemove = new QPushButton(tr("Remove..."), this);
    m_btnRemove->setObjectName(QStringLiteral("btnRemove"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnEdit);
    buttons->addStretch(1);
    buttons->addWidget(m_btnRemove);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    setTabOrder(m_table, m_btnAdd);
    setTabOrder(m_btnAdd, m_btnEdit);
    setTabOrder(m_btnEdit, m_btnRemove);

    Util::installColumnResizer(m_table);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &SetupStreamDefsWidget::updateButtons);
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
        [this](int row, int) { editStream(row); });
    connect(m_table, &QTableWidget::cellClicked, this, &SetupStreamDefsWidget::onCellClicked);
    connect(m_btnAdd, &QPushButton::clicked, this, &SetupStreamDefsWidget::addStream);
    connect(m_btnEdit, &QPushButton::clicked, this, &SetupStreamDefsWidget::editSelectedStream);
    connect(m_btnRemove, &QPushButton::clicked, this, &SetupStreamDefsWidget::removeSelectedStreams);
    updateButtons();
}

SetupStreamDefsWidget::~SetupStreamDefsWidget() = default;

void SetupStreamDefsWidget::setStreamEditor(StreamEditor editor)
{
    m_editor = std::move(editor);
    updateButtons();
}

void SetupStreamDefsWidget::setStreamDefinitions(
    const Decode::Fmt::ConfigLinkProvider_Ptr &provider, const Decode::Fmt::StreamDefList &streams)
{
    m_provider = provider;
    m_streams = streams;
    updateTable();
}

void SetupStreamDefsWidget::updateTable()
{
    m_table->clear();
    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels({ tr("Active/Output"), tr("Triggering"), tr("Status") });
    m_table->setRowCount(m_streams.size());
    for (int row = 0; row < m_streams.size(); ++row) {
        const StreamDef &stream = m_streams.at(row);
        QTableWidgetItem *name = readOnlyItem(stream.formatName(), false);
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(stream.isActive() ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, 0, name);
        m_table->setItem(row, 1, readOnlyItem(stream.triggerText(), true));
        m_table->setItem(row, 2, readOnlyItem(stream.checkText(m_provider.get()), true));
    }
    Util::sendResizeEvent(m_table);
    updateButtons();
}

std::set<int> SetupStreamDefsWidget::selectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.insert(index.row());
    return rows;
}

void SetupStreamDefsWidget::updateButtons()
{
    const size_t selected = selectedRows().size();
    const bool editable = static_cast<bool>(m_editor);
    m_btnAdd->setText(selected == 1 ? tr("Clone...") : tr("Add..."));
    m_btnAdd->setEnabled(editable);
    m_btnEdit->setEnabled(editable && selected == 1);
    m_btnRemove->setEnabled(selected >= 1);
}

void SetupStreamDefsWidget::addStream()
{
    if (!m_editor)
        return;
    StreamDef stream;
    const std::set<int> rows = selectedRows();
    if (!rows.empty())
        stream = m_streams.at(*rows.begin());
    else if (!m_streams.isEmpty())
        stream = m_streams.last();
    if (!m_editor(this, stream, true, m_provider))
        return;
    m_streams.append(stream);
    updateTable();
}

void SetupStreamDefsWidget::editStream(int row)
{
    if (!m_editor || row < 0 || row >= m_streams.size())
        return;
    StreamDef stream = m_streams.at(row);
    if (!m_editor(this, stream, false, m_provider))
        return;
    m_streams[row] = stream;
    updateTable();
}

void SetupStreamDefsWidget::editSelectedStream()
{
    const std::set<int> rows = selectedRows();
    if (rows.size() == 1)
        editStream(*rows.begin());
}

void SetupStreamDefsWidget::removeSelectedStreams()
{
    const std::set<int> rows = selectedRows();
    if (rows.empty())
        return;
    const QString question = tr("Remove %1 selected streams?").arg(rows.size());
    if (QMessageBox::question(this, QString(), question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_streams.removeAt(*it);
    updateTable();
}

void SetupStreamDefsWidget::onCellClicked(int row, int column)
{
    if (column != 0 || row < 0 || row >= m_streams.size())
        return;
    const QTableWidgetItem *item = m_table->item(row, 0);
    if (item != nullptr)
        m_streams[row].setActive(item->checkState() == Qt::Checked);
}

} // namespace Tvl::AppWidgets
