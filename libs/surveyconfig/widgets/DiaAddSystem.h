#pragma once

#include "acquisition/drivers/DriverSystemDef.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Tvl::SurveyConfigWidgets {

// Picks one more system for a device: one of the definitions its driver still has free, the
// channel (slot) and a name. Creates nothing itself.
class DiaAddSystem : public QDialog
{
    Q_OBJECT

public:
    DiaAddSystem(const QList<OrvixShared::DriverSystemDef> &definitions, const QString &name,
        QWidget *parent = nullptr);
    ~DiaAddSystem() override;

    int getSystemKind() const;
    // A listed channel's id, or the typed text as a number (0 when it is none).
    int getSlotId() const;
    QString getSystemName() const;

public slots:
    void onTypeChanged();

private:
    void buildForm();
    const OrvixShared::DriverSystemDef *currentDefinition() const;

    QList<OrvixShared::DriverSystemDef> m_definitions;
    QComboBox *m_cmbType = nullptr;
    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbSlot = nullptr;
    QComboBox *m_cmbSlot = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
