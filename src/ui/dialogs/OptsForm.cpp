#include "ui/dialogs/OptsForm.h"

#include "checks/Asker.h"
#include "store/MainData.h"
#include "ui/dialogs/MessageBoxAsker.h"
#include "ui/window/WindowFont.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// The dialog as designed, at the window's designed font: its client size, the margin
// around the groups and inside them, where each group's text starts below its title, the
// gaps between a text and its field and below the field, the buttons' size and the gap
// between them. A larger font asks for more; every size is at least the designed one.
constexpr int ClientWidth = 409;
constexpr int Margin = 16;
constexpr int GroupTextTop = 24;
constexpr int FieldGap = 6;
constexpr int GroupBottomGap = 18;
constexpr int GroupGap = 7;
constexpr int ButtonsGap = 18;
constexpr int BottomGap = 17;
constexpr int LabelHeight1 = 28;
constexpr int LabelHeight3 = 41;
constexpr int FieldHeight = 21;
constexpr int ButtonWidth = 99;
constexpr int ButtonHeight = 25;
constexpr int ButtonSpacing = 21;
// Characters in a line of the explanatory texts at the narrowest, so that a larger font
// widens the dialog rather than stacking the texts ever higher.
constexpr int LineCharacters = 50;
// The gap above the check boxes of the typing helps, and between them.
constexpr int BoxGap = 8;
constexpr int BoxSpacing = 2;
constexpr int BoxHeight = 20;
constexpr int BoxButtonsGap = 14;

QString chooseFolderWithDialog(QWidget *parent, const QString &current)
{
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Unsent Data Folder"), current);
}

// The files a message lists by name; beyond these it gives their number, so that the box
// stays on the screen when a whole folder could not move.
constexpr int MostFilesNamed = 20;

// Tells in plain words which files stayed in the old folder, and why, once the new
// folder is the unsent folder.
QString unmovedFilesMessage(const QString &oldDir, const QString &newDir, const FileMoves::TMoveResult &moves)
{
    const QString oldShown = QDir::toNativeSeparators(oldDir);
    const QString newShown = QDir::toNativeSeparators(newDir);
    QStringList lines;
    lines << QStringLiteral("The unsent folder is now \"%1\", but not every file could be moved there. "
                            "These files are still in the old folder \"%2\":")
                 .arg(newShown, oldShown);
    lines << QString();
    for (qsizetype i = 0; i < moves.Unmoved.size() && i < MostFilesNamed; ++i) {
        const FileMoves::TUnmovedFile &file = moves.Unmoved.at(i);
        lines << QStringLiteral("%1 (%2)").arg(QFileInfo(file.Path).fileName(), file.Reason);
    }
    if (moves.Unmoved.size() > MostFilesNamed)
        lines << QStringLiteral("and %1 more files in that folder").arg(moves.Unmoved.size() - MostFilesNamed);
    lines << QString();
    lines << QStringLiteral("Action: Move these files into \"%1\" yourself, or send them from \"%2\". "
                            "New index files are written to \"%1\".")
                 .arg(newShown, oldShown);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TOptionsDialog::TOptionsDialog(TFolderChooser chooseFolder, QWidget *parent)
    : QDialog(parent), FChooseFolder(chooseFolder ? std::move(chooseFolder) : TFolderChooser(chooseFolderWithDialog))
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(QStringLiteral("Brenlow Index Options"));
    // The main window's font, or the designed one when the dialog stands alone.
    setFont(parent ? parent->window()->font() : TWindowFont().toFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setSizeGripEnabled(true);

    // Created in the order of focus: the buttons, then each group with its field.
    UpdateButton = new QPushButton(QStringLiteral("Update"), this);
    UpdateButton->setObjectName(QStringLiteral("UpdateButton"));
    UpdateButton->setDefault(true);
    connect(UpdateButton, &QPushButton::clicked, this, &QDialog::accept);

    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    NameGroup = new QGroupBox(QStringLiteral("Your Name:"), this);
    NameGroup->setObjectName(QStringLiteral("NameGroup"));
    NameNote = new QLabel(QStringLiteral("Enter the name by which you are known as an Indexer. This name will be "
                                       "included with every index file that you send."),
                        NameGroup);
    NameNote->setObjectName(QStringLiteral("NameNote"));
    NameNote->setWordWrap(true);
    NameNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NameEdit = new QLineEdit(NameGroup);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameNote->setBuddy(NameEdit);

    UnsentDirGroup = new QGroupBox(QStringLiteral("Unsent Data Folder:"), this);
    UnsentDirGroup->setObjectName(QStringLiteral("UnsentDirGroup"));
    UnsentDirNote = new QLabel(QStringLiteral("Enter the directory into which you want to save your index files ready for "
                                       "sending. If you change this directory, any existing index files will be moved "
                                       "to the new directory."),
                        UnsentDirGroup);
    UnsentDirNote->setObjectName(QStringLiteral("UnsentDirNote"));
    UnsentDirNote->setWordWrap(true);
    UnsentDirNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DirectoryEdit = new QLineEdit(UnsentDirGroup);
    DirectoryEdit->setObjectName(QStringLiteral("DirectoryEdit"));
    UnsentDirNote->setBuddy(DirectoryEdit);
    QAction *browse = DirectoryEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("BrowseAction"));
    browse->setToolTip(QStringLiteral("Choose a folder"));
    connect(browse, &QAction::triggered, this, &TOptionsDialog::browseForFolder);

    CompletionBox = new QCheckBox(QStringLiteral("Complete places and names as I type"), this);
    CompletionBox->setObjectName(QStringLiteral("CompletionBox"));
    CopyDetailsBox = new QCheckBox(QStringLiteral("Ctrl+D copies the details of a person already keyed"), this);
    CopyDetailsBox->setObjectName(QStringLiteral("CopyDetailsBox"));

    setTabOrder(UpdateButton, CancelButton);
    setTabOrder(CancelButton, NameEdit);
    setTabOrder(NameEdit, DirectoryEdit);
    setTabOrder(DirectoryEdit, CompletionBox);
    setTabOrder(CompletionBox, CopyDetailsBox);

    // The narrowest dialog is the designed one, or wider for a font whose texts need it;
    // it opens at that size.
    FMinWidth = std::max({ClientWidth, 4 * Margin + LineCharacters * fontMetrics().averageCharWidth(),
                          2 * Margin + 2 * buttonSize().width() + ButtonSpacing,
                          4 * Margin + fontMetrics().horizontalAdvance(UnsentDirGroup->title()) + Margin,
                          2 * Margin + qMax(CompletionBox->sizeHint().width(), CopyDetailsBox->sizeHint().width())});
    const int height = layOut(FMinWidth);
    setMinimumSize(FMinWidth, height);
    resize(FMinWidth, height);
}

QSize TOptionsDialog::buttonSize() const
{
    int width = ButtonWidth;
    int height = ButtonHeight;
    for (const QPushButton *button : {UpdateButton, CancelButton}) {
        width = qMax(width, button->sizeHint().width());
        height = qMax(height, button->sizeHint().height());
    }
    return QSize(width, height);
}

int TOptionsDialog::layOut(int width)
{
    // The groups, the texts and the name field stretch with the dialog; the folder field
    // and the buttons keep the size and place they have in the narrowest dialog.
    const int groupWidth = qMax(0, width - 2 * Margin);
    const int innerWidth = qMax(0, groupWidth - 2 * Margin);
    const int minInnerWidth = qMax(0, FMinWidth - 4 * Margin);
    const int textTop = qMax(GroupTextTop, fontMetrics().height() + 10);
    const int fieldHeight = std::max({FieldHeight, NameEdit->minimumSizeHint().height(),
                                  DirectoryEdit->minimumSizeHint().height()});

    const int label1Height = qMax(LabelHeight1, NameNote->heightForWidth(innerWidth));
    NameNote->setGeometry(Margin, textTop, innerWidth, label1Height);
    const int nameTop = textTop + label1Height + FieldGap;
    NameEdit->setGeometry(Margin, nameTop, innerWidth, fieldHeight);
    const int group1Height = nameTop + fieldHeight + GroupBottomGap;
    NameGroup->setGeometry(Margin, Margin, groupWidth, group1Height);

    const int label3Height = qMax(LabelHeight3, UnsentDirNote->heightForWidth(innerWidth));
    UnsentDirNote->setGeometry(Margin, textTop, innerWidth, label3Height);
    const int folderTop = textTop + label3Height + FieldGap;
    DirectoryEdit->setGeometry(Margin, folderTop, minInnerWidth, fieldHeight);
    const int group2Height = folderTop + fieldHeight + GroupBottomGap;
    const int group2Top = Margin + group1Height + GroupGap;
    UnsentDirGroup->setGeometry(Margin, group2Top, groupWidth, group2Height);

    // The typing helps' check boxes stand below the folder group, each as tall as its
    // text needs.
    int boxTop = group2Top + group2Height + BoxGap;
    const int boxHeight = std::max({BoxHeight, fontMetrics().height() + 6, CompletionBox->minimumSizeHint().height()});
    for (QCheckBox *box : {CompletionBox, CopyDetailsBox}) {
        box->setGeometry(Margin, boxTop, groupWidth, boxHeight);
        boxTop += boxHeight + BoxSpacing;
    }

    const QSize button = buttonSize();
    const int buttonsTop = boxTop - BoxSpacing + BoxButtonsGap;
    const int buttonsLeft = (FMinWidth - 2 * button.width() - ButtonSpacing) / 2;
    UpdateButton->setGeometry(buttonsLeft, buttonsTop, button.width(), button.height());
    CancelButton->setGeometry(buttonsLeft + button.width() + ButtonSpacing, buttonsTop, button.width(), button.height());
    return buttonsTop + button.height() + BottomGap;
}

void TOptionsDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut(width());
}

void TOptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The name is what the indexer types first, and typing replaces the name offered.
    // Update stays the default button, pressed by Enter (or a click) only: with the
    // focus on it a space, the first one of a typed name, would press it.
    NameEdit->setFocus(Qt::OtherFocusReason);
    NameEdit->selectAll();
}

QString TOptionsDialog::userName() const { return NameEdit->text(); }
void TOptionsDialog::setUserName(const QString &value) { NameEdit->setText(value); }
QString TOptionsDialog::unsentDir() const { return DirectoryEdit->text(); }
void TOptionsDialog::setUnsentDir(const QString &value) { DirectoryEdit->setText(value); }
bool TOptionsDialog::completion() const { return CompletionBox->isChecked(); }
void TOptionsDialog::setCompletion(bool on) { CompletionBox->setChecked(on); }
bool TOptionsDialog::copyDetails() const { return CopyDetailsBox->isChecked(); }
void TOptionsDialog::setCopyDetails(bool on) { CopyDetailsBox->setChecked(on); }

void TOptionsDialog::browseForFolder()
{
    const QString chosen = FChooseFolder(this, DirectoryEdit->text());
    if (!chosen.isEmpty())
        DirectoryEdit->setText(QDir::toNativeSeparators(chosen));
}

bool ShowOptionsDialog(TMainData &dataModule, QWidget *parent, TFolderChooser chooseFolder, IAsker *asker)
{
    // A dialog for each call, gone before the routine returns, also when a write fails.
    TOptionsDialog dialog(std::move(chooseFolder), parent);
    dialog.setUserName(dataModule.UserName());
    dialog.setUnsentDir(dataModule.UnsentDir());
    dialog.setCompletion(dataModule.Completion());
    dialog.setCopyDetails(dataModule.CopyDetails());
    if (dialog.exec() == QDialog::Rejected)
        return false;
    // The name first: when it cannot be written, the folder stays as it was.
    dataModule.setUserName(dialog.userName());
    const QString oldDir = dataModule.UnsentDir();
    const FileMoves::TMoveResult moves = dataModule.setUnsentDir(dialog.unsentDir());
    dataModule.setCompletion(dialog.completion());
    dataModule.setCopyDetails(dialog.copyDetails());
    if (!moves.complete()) {
        // The new folder is stored, so files left in the old one are named by no setting:
        // the indexer hears which they are before anything else happens.
        TMessageBoxAsker boxes(parent);
        (asker ? *asker : boxes).refuse(unmovedFilesMessage(oldDir, dataModule.UnsentDir(), moves));
    }
    return true;
}
