#include "geodesy/widgets/CRSWidget.h"

#include "geodesy/CrsCollection.h"
#include "geodesy/CrsText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace Tvl::GeoWidgets {

CRSWidget::CRSWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CRSWidget"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cmbCRS"));
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_combo->setMaxVisibleItems(25);
    m_edit = new QPushButton(tr("Edit..."), this);
    m_edit->setObjectName(QStringLiteral("btnEditCRS"));
    // The CRS editor comes with its own dialog; until then its button stays off.
    m_edit->setEnabled(false);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("lbCRSDetails"));
    m_details->setWordWrap(true);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_combo, 0, 0);
    grid->addWidget(m_edit, 0, 1);
    grid->addWidget(m_details, 1, 0, 1, 2);
    addChoice(Math::CRSDef());
    connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        updateDetails();
        emit modifiedCRS();
    });
    updateDetails();
}

CRSWidget::~CRSWidget() = default;

void CRSWidget::addChoice(const Math::CRSDef &crs, const QString &text)
{
    m_choices.push_back(crs);
    const QSignalBlocker blocker(m_combo);
    if (!text.isEmpty())
        m_combo->addItem(text);
    else
        m_combo->addItem(crs.kind == Math::CRSDef::KindNone ? tr("Not Used") : GDALWrapper::crsDisplayText(crs));
}

void CRSWidget::loadCrsList()
{
    loadCrsList(GDALWrapper::CrsCollection());
}

void CRSWidget::loadCrsList(const GDALWrapper::CrsCollection &collection)
{
    m_listEntries = collection.entries();
    for (const Math::CRSDef &crs : m_listEntries)
        if (indexOf(crs) < 0)
            addChoice(crs);
}

void CRSWidget::rebuildChoices(int options)
{
    const QSignalBlocker blocker(m_combo);
    m_choices.clear();
    m_combo->clear();
    m_separatorRow = -1;
    if (options & OptionOfferNotUsed)
        addChoice(Math::CRSDef());
    if (options & OptionOfferEtrsWgs) {
        addChoice(Math::CRSDef(4258), tr("ETRS-89"));
        addChoice(Math::CRSDef(4326), tr("WGS-84"));
        // The separator is a row of its own: keep the choices in step with the rows.
        m_separatorRow = m_combo->count();
        m_combo->insertSeparator(m_separatorRow);
        m_choices.push_back(Math::CRSDef());
    }
    for (const Math::CRSDef &crs : m_listEntries)
        if (indexOf(crs) < 0)
            addChoice(crs);
}

int CRSWidget::indexOf(const Math::CRSDef &crs) const
{
    for (size_t i = 0; i < m_choices.size(); ++i)
        if (int(i) != m_separatorRow && m_choices[i] == crs)
            return int(i);
    return -1;
}

void CRSWidget::setCRS(const Math::CRSDef &crs, int options)
{
    rebuildChoices(options);
    int index = indexOf(crs);
    if (index < 0) {
        addChoice(crs);
        index = int(m_choices.size()) - 1;
    }
    m_details->setVisible(!(options & OptionHideDetails));
    {
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(index);
    }
    updateDetails();
    emit modifiedCRS();
}

Math::CRSDef CRSWidget::getCRS() const
{
    const int index = m_combo->currentIndex();
    return index >= 0 && index < int(m_choices.size()) ? m_choices[size_t(index)] : Math::CRSDef();
}

void CRSWidget::updateDetails()
{
    const Math::CRSDef crs = getCRS();
    m_details->setText(crs.kind == Math::CRSDef::KindNone
            ? tr("No projection: cartesian data, or UTM chosen from the data.")
            : QString::fromStdWString(crs.definition));
}

} // namespace Tvl::GeoWidgets
