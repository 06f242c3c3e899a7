#pragma once

#include "math/CRSDef.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QStandardItemModel;

namespace Tvl::GDALWrapper {
class CrsCollection;
}

namespace Tvl::GeoWidgets {

class CRSDetailsComboBox;

// Chooses the coordinate reference system of a survey by kind ("Type:") and entry
// ("Selection:"): not used, an EPSG code, a predefined entry, a custom definition made in the
// CRS editor, a local projection, ETRS-89 or WGS-84. Opens the editor to view or edit it and
// the test dialog to try it.
class CRSWidget : public QWidget
{
    Q_OBJECT

public:
    // Option bits of setCRS.
    static constexpr int OptionOfferEtrsWgs = 0x01;
    static constexpr int OptionOfferLocalProjection = 0x02;
    static constexpr int OptionOfferNotUsed = 0x04;
    static constexpr int OptionHideTest = 0x10;
    static constexpr int OptionHideDetails = OptionHideTest;
    static constexpr int OptionSingleRow = 0x20;

    // The choice types, carried as data of the type combo's entries.
    enum ChoiceType
    {
        TypeOther = -1, // a system no offered type holds: kept as it is
        TypeNotUsed = 0,
        TypeEpsg = 1,
        TypePredefined = 2,
        TypeCustom = 3,
        TypeLocal = 4,
        TypeEtrs = 5,
        TypeWgs = 6
    };

    explicit CRSWidget(QWidget *parent = nullptr);
    ~CRSWidget() override;

    // Loads the predefined and user lists from their files.
    void loadPredefinedLists();
    // Writes both lists; true when there are none or both were written.
    bool savePredefinedLists();
    void loadCrsList() { loadPredefinedLists(); }
    // Lends the caller's list, which must outlive the widget: a CRS saved here goes into it.
    void loadCrsList(GDALWrapper::CrsCollection &collection);

    void setCRS(const Math::CRSDef &crs, int options);
    // The chosen system, text typed into the selection included.
    Math::CRSDef getCRS() const;

    // The type combo.
    QComboBox *comboBox() const { return m_cmbType; }
    QComboBox *detailsComboBox() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void modifiedCRS();

private:
    void buildForm();
    void arrange(bool singleRow);
    void fillTypeCombo();
    void showCRS();
    int currentType() const;
    void fillDetails(int type);
    Math::CRSDef chosenCrs() const;
    void readChoice();
    void updateButtons();
    void onTypeChanged();
    void onDetailsChanged();
    void onEditClicked();
    void onTestClicked();

    Math::CRSDef m_current;
    bool m_offerEtrsWgs = false;
    bool m_offerLocalProjection = false;
    bool m_offerNotUsed = false;
    // Whether the selection was edited since the system was shown: one that was not is given
    // back as it came, also when the list does not hold it.
    bool m_detailsEdited = false;
    std::unique_ptr<GDALWrapper::CrsCollection> m_ownedList;
    // The owned list or a lent one.
    GDALWrapper::CrsCollection *m_crsList = nullptr;
    QStandardItemModel *m_epsgModel = nullptr;
    QStandardItemModel *m_plainModel = nullptr;
    QGridLayout *m_grid = nullptr;
    QLabel *m_lbImage = nullptr;
    QLabel *m_lbType = nullptr;
    QLabel *m_lbSelection = nullptr;
    QComboBox *m_cmbType = nullptr;
    CRSDetailsComboBox *m_cmbDetails = nullptr;
    QPushButton *m_btnEdit = nullptr;
    QPushButton *m_btnTest = nullptr;
};

} // namespace Tvl::GeoWidgets
