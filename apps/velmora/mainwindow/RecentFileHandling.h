#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QAction;
class QMenu;

// The "Recent..." submenu of trajectory files, kept in the program's settings.
class RecentFileHandling : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxCount = 20;

    explicit RecentFileHandling(QObject *parent = nullptr);
    ~RecentFileHandling() override;

    // Reads the stored list and puts the submenu into menu before `before`; once only.
    void setUp(QMenu *menu, QAction *before);
    void addFile(const QString &path);

    const QStringList &files() const { return files_; }
    QMenu *menu() const { return menu_; }

signals:
    void fileSelected(const QString &file);

private:
    void onActionTriggered();
    void updateMenu();
    void read();
    void write() const;

    QMenu *menu_ = nullptr;
    bool ready_ = false;
    QStringList files_;
    std::vector<QAction *> actions_;
};
