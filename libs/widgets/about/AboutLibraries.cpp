#include "widgets/about/AboutLibraries.h"

#include "ui_AboutLibraries.h"
#include "widgets/about/LibraryList.h"

#include <QResizeEvent>

AboutLibraries::AboutLibraries(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AboutLibraries>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    const std::vector<Tvl::Widgets::LibraryEntry> libraries
        = Tvl::Widgets::readApplicationLibraryList();
    QTableWidget *tableWidget = m_ui->tableLibraries;
    tableWidget->setRowCount(static_cast<int>(libraries.size()));
    for (int row = 0; row < static_cast<int>(libraries.size()); ++row) {
        const auto &[name, licence] = libraries[static_cast<size_t>(row)];
        // Licence texts make tall rows: the name stays at the top of its row, beside the text's
        // start.
        auto *nameItem = new QTableWidgetItem(name);
        nameItem->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        tableWidget->setItem(row, 0, nameItem);
        auto *text = new QTableWidgetItem(licence);
        text->setFlags(text->flags() & ~Qt::ItemIsEditable);
        tableWidget->setItem(row, 1, text);
    }
}

AboutLibraries::~AboutLibraries() = default;

QTableWidget *AboutLibraries::table() const
{
    return m_ui->tableLibraries;
}

void AboutLibraries::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_ui->tableLibraries->resizeRowsToContents();
}
