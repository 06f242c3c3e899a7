#pragma once

#include "wizard/CreateFromRawData.h"

#include <QWizard>

struct EditorSettings;

// Chooses the raw files, survey configuration, vehicle and virtual-tide settings of a new
// trajectory; it creates nothing itself.
class CreateFromRawWizard : public QWizard
{
    Q_OBJECT

public:
    CreateFromRawWizard(const EditorSettings &settings, QWidget *parent = nullptr);
    ~CreateFromRawWizard() override;

    void done(int result) override;

    const sCreateFromRawData &data() const { return m_data; }

private:
    sCreateFromRawData m_data;
};
