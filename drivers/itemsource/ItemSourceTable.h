#pragma once

#include "widgets/grid/GridCtrl.h"

#include <memory>

namespace Tvl::Decode::Fmt {
class ConfigLinkProviderBase;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// The set-up table of a driver that takes values from the configuration's items row by row:
// each row chooses its source from two fixed choices and the items, and its number cells show
// N/A where the choice leaves them unused.
class ItemSourceTable : public Tvl::Widgets::GridCtrl
{
    Q_OBJECT

public:
    // The key of the second fixed choice; the first has an empty key.
    static constexpr const char *secondFixedKey = "-1";

    explicit ItemSourceTable(QWidget *parent = nullptr);
    ~ItemSourceTable() override;

    // The items to choose from are those of the configuration; none until it is given.
    void setConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);

    // The row's source choice at the key: the two fixed choices, then every item.
    void setSourceCell(int row, int column, const QString &key, const QString &firstFixed,
        const QString &secondFixed);
    // An editable number without bounds, or a read-only N/A.
    void setNumberCell(int row, int column, double value);
    void setNotApplicable(int row, int column);
    // The cell's number; the fallback where it holds none.
    double numberOr(int row, int column, double fallback) const;

private:
    std::shared_ptr<Tvl::Decode::Fmt::ConfigLinkProviderBase> m_links;
};
