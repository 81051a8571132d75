#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class IAsker;
class TMainData;

// Chooses a folder, starting at `current`; empty when the indexer cancels.
using TFolderChooser = std::function<QString(QWidget *parent, const QString &current)>;

// The options dialog: the indexer's name and the unsent folder. It holds no logic of its
// own; it shows two values and hands them back, and the data module decides what is
// stored and which files move.
class TOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TOptionsDialog(TFolderChooser chooseFolder = {}, QWidget *parent = nullptr);

    QString userName() const;
    void setUserName(const QString &value);
    QString unsentDir() const;
    void setUnsentDir(const QString &value);
    // The two typing helps: completion as the indexer types, and Ctrl+D.
    bool completion() const;
    void setCompletion(bool on);
    bool copyDetails() const;
    void setCopyDetails(bool on);

    // Opens the folder chooser and puts a chosen folder in the folder field.
    void browseForFolder();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Places the controls in a dialog `width` wide, each as large as the font needs and
    // never smaller than designed; returns the height they take.
    int layOut(int width);
    QSize buttonSize() const;

    TFolderChooser FChooseFolder;
    int FMinWidth = 0; // the narrowest the dialog may be, the designed width or more
    QPushButton *UpdateButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QGroupBox *NameGroup = nullptr;
    QLabel *NameNote = nullptr;
    QLineEdit *NameEdit = nullptr;
    QGroupBox *UnsentDirGroup = nullptr;
    QLabel *UnsentDirNote = nullptr;
    QLineEdit *DirectoryEdit = nullptr;
    QCheckBox *CompletionBox = nullptr;
    QCheckBox *CopyDetailsBox = nullptr;
};

// Shows the options dialog over `parent` with the stored name and unsent folder; on
// "Update" writes the name, then the folder, then the two typing helps to the data module. When files of the old
// unsent folder could not be moved, the indexer is told through `asker` (an error box
// over `parent` when none is given) which files are still where. True when the indexer
// pressed "Update".
bool ShowOptionsDialog(TMainData &dataModule, QWidget *parent = nullptr, TFolderChooser chooseFolder = {},
                       IAsker *asker = nullptr);
