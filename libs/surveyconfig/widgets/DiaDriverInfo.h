#pragma once

#include <QDialog>

class QTextEdit;

namespace Tvl::OrvixShared {
class DriverFolder;
}

namespace Tvl::SurveyConfigWidgets {

// What a driver plug-in says about itself: name, description, what it offers and the systems
// a device of it gets with the driver's default settings. Shows only; changes nothing.
class DiaDriverInfo : public QDialog
{
    Q_OBJECT

public:
    // Looks for the driver in the program folder.
    DiaDriverInfo(const QString &driverKey, QWidget *parent = nullptr);
    DiaDriverInfo(const QString &driverKey, const OrvixShared::DriverFolder &folder, QWidget *parent = nullptr);
    ~DiaDriverInfo() override;

    QString infoText() const;

private:
    void buildForm();
    void fill(const QString &driverKey, const OrvixShared::DriverFolder &folder);

    QTextEdit *m_teInfo = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
