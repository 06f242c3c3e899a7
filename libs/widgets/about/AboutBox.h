#pragma once

#include <QDialog>
#include <QIcon>

#include <memory>

namespace Ui {
class AboutBox;
}

namespace Tvl::Widgets {

// The about dialog of every program: icon, about text, the maker's web site, the list of
// libraries used and the public download folder. The two web addresses come from the
// application settings ("About/WebSite", "About/PublicDownloads").
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    AboutBox(const QString &applicationName, const QString &aboutText, const QIcon &icon,
        QWidget *parent = nullptr);
    AboutBox(const QString &applicationName, const QString &aboutText, QWidget *parent = nullptr);
    ~AboutBox() override;

    // Whether an icon is shown.
    bool showsIcon() const;

private slots:
    void onLibraries();
    void onPublicDownloads();

private:
    std::unique_ptr<Ui::AboutBox> m_ui;
};

} // namespace Tvl::Widgets
