#include "drivers/itemsource/ItemSourceTable.h"

#include "decode/formats/ConfigLinkProviderSC.h"

#include <QHeaderView>

#include <limits>
#include <vector>

namespace {

constexpr int cellDecimals = -6;

} // namespace

ItemSourceTable::ItemSourceTable(QWidget *parent)
    : GridCtrl(parent)
    , m_links(std::make_shared<Tvl::Decode::Fmt::ConfigLinkProviderSC>())
{
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setMinimumSectionSize(31);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
}

ItemSourceTable::~ItemSourceTable() = default;

void ItemSourceTable::setConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_links = std::make_shared<Tvl::Decode::Fmt::ConfigLinkProviderSC>(configuration);
}

void ItemSourceTable::setSourceCell(
    int row, int column, const QString &key, const QString &firstFixed, const QString &secondFixed)
{
    QStringList texts { firstFixed, secondFixed };
    std::vector<QVariant> data { QString(), QString::fromLatin1(secondFixedKey) };
    for (const auto &link : m_links->links()) {
        texts << link.name;
        data.push_back(link.key);
    }
    setCellComboBox(row, column, key, texts, data);
}

void ItemSourceTable::setNumberCell(int row, int column, double value)
{
    constexpr double unbounded = std::numeric_limits<double>::max();
    setCellDouble(row, column, value, false, cellDecimals, 1.0, -unbounded, unbounded);
}

void ItemSourceTable::setNotApplicable(int row, int column)
{
    setCellText(row, column, QStringLiteral("N/A"), true);
}

double ItemSourceTable::numberOr(int row, int column, double fallback) const
{
    bool ok = false;
    const double number = cellData(row, column).toDouble(&ok);
    return ok ? number : fallback;
}
