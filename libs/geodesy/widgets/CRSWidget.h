#pragma once

#include "math/CRSDef.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace Tvl::GDALWrapper {
class CrsCollection;
}

namespace Tvl::GeoWidgets {

// Chooses a coordinate reference system from the predefined and user lists; "Not Used"
// stands for no projection.
class CRSWidget : public QWidget
{
    Q_OBJECT

public:
    // Option bits of setCRS.
    static constexpr int OptionOfferEtrsWgs = 0x01;
    static constexpr int OptionOfferNotUsed = 0x04;
    static constexpr int OptionHideDetails = 0x10;
    static constexpr int OptionSingleRow = 0x20;

    explicit CRSWidget(QWidget *parent = nullptr);
    ~CRSWidget() override;

    // Loads the choices; call once before use.
    void loadCrsList();
    // The choices of a list the caller keeps.
    void loadCrsList(const GDALWrapper::CrsCollection &collection);
    // Offers the list's systems and those the option bits name; a system not among them is
    // added as a choice of its own.
    void setCRS(const Math::CRSDef &crs, int options);
    Math::CRSDef getCRS() const;

    QComboBox *comboBox() const { return m_combo; }

signals:
    void modifiedCRS();

private:
    int indexOf(const Math::CRSDef &crs) const;
    void addChoice(const Math::CRSDef &crs, const QString &text = QString());
    void rebuildChoices(int options);
    void updateDetails();

    std::vector<Math::CRSDef> m_listEntries;
    std::vector<Math::CRSDef> m_choices;
    int m_separatorRow = -1;
    QComboBox *m_combo = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_edit = nullptr;
};

} // namespace Tvl::GeoWidgets
