#include "ui/OptsForm.h"

#include "checks/Asker.h"
#include "store/MainData.h"
#include "ui/MessageBoxAsker.h"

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

namespace {

constexpr int ClientWidth = 409;
// The check boxes of the typing helps stand between the folder group and the buttons.
constexpr int TypingOptionsHeight = 46;
constexpr int ClientHeight = 290 + TypingOptionsHeight;
constexpr int ButtonTop = 248 + TypingOptionsHeight;
// Stretching controls keep this distance from the right edge of what holds them.
constexpr int GroupRightMargin = ClientWidth - 16 - 377;
constexpr int InnerRightMargin = 377 - 16 - 345;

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
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setSizeGripEnabled(true);
    resize(ClientWidth, ClientHeight);
    setMinimumSize(ClientWidth / 2, ClientHeight);

    // Created in the order of focus: the buttons, then each group with its field.
    Button1 = new QPushButton(QStringLiteral("Update"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(95, ButtonTop, 99, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(215, ButtonTop, 99, 25);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    GroupBox1 = new QGroupBox(QStringLiteral("Your Name:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("Enter the name by which you are known as an Indexer. This name will be "
                                       "included with every index file that you send."),
                        GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    NameEdit = new QLineEdit(GroupBox1);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    Label1->setBuddy(NameEdit);

    GroupBox2 = new QGroupBox(QStringLiteral("Unsent Data Folder:"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Label3 = new QLabel(QStringLiteral("Enter the directory into which you want to save your index files ready for "
                                       "sending. If you change this directory, any existing index files will be moved "
                                       "to the new directory."),
                        GroupBox2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DirectoryEdit = new QLineEdit(GroupBox2);
    DirectoryEdit->setObjectName(QStringLiteral("DirectoryEdit"));
    DirectoryEdit->setGeometry(16, 71, 345, 21);
    Label3->setBuddy(DirectoryEdit);
    QAction *browse = DirectoryEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("BrowseAction"));
    browse->setToolTip(QStringLiteral("Choose a folder"));
    connect(browse, &QAction::triggered, this, &TOptionsDialog::browseForFolder);

    CompletionBox = new QCheckBox(QStringLiteral("Complete places and names as I type"), this);
    CompletionBox->setObjectName(QStringLiteral("CompletionBox"));
    CompletionBox->setGeometry(16, 238, 377, 20);
    CopyDetailsBox = new QCheckBox(QStringLiteral("Ctrl+D copies the details of a person already keyed"), this);
    CopyDetailsBox->setObjectName(QStringLiteral("CopyDetailsBox"));
    CopyDetailsBox->setGeometry(16, 260, 377, 20);

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, NameEdit);
    setTabOrder(NameEdit, DirectoryEdit);
    setTabOrder(DirectoryEdit, CompletionBox);
    setTabOrder(CompletionBox, CopyDetailsBox);
}

void TOptionsDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The groups, the labels and the name field stretch with the dialog; the folder
    // field and the buttons keep their size and place.
    const int groupWidth = qMax(0, width() - 16 - GroupRightMargin);
    GroupBox1->setGeometry(16, 16, groupWidth, 97);
    GroupBox2->setGeometry(16, 120, groupWidth, 110);
    const int innerWidth = qMax(0, groupWidth - 16 - InnerRightMargin);
    Label1->setGeometry(16, 24, innerWidth, 28);
    NameEdit->setGeometry(16, 58, innerWidth, 21);
    Label3->setGeometry(16, 24, innerWidth, 41);
}

QString TOptionsDialog::UserName() const { return NameEdit->text(); }
void TOptionsDialog::SetUserName(const QString &value) { NameEdit->setText(value); }
QString TOptionsDialog::UnsentDir() const { return DirectoryEdit->text(); }
void TOptionsDialog::SetUnsentDir(const QString &value) { DirectoryEdit->setText(value); }
bool TOptionsDialog::Completion() const { return CompletionBox->isChecked(); }
void TOptionsDialog::SetCompletion(bool on) { CompletionBox->setChecked(on); }
bool TOptionsDialog::CopyDetails() const { return CopyDetailsBox->isChecked(); }
void TOptionsDialog::SetCopyDetails(bool on) { CopyDetailsBox->setChecked(on); }

void TOptionsDialog::browseForFolder()
{
    const QString chosen = FChooseFolder(this, DirectoryEdit->text());
    if (!chosen.isEmpty())
        DirectoryEdit->setText(QDir::toNativeSeparators(chosen));
}

bool ShowOptionsDialog(TDataModule1 &dataModule, QWidget *parent, TFolderChooser chooseFolder, IAsker *asker)
{
    // A dialog for each call, gone before the routine returns, also when a write fails.
    TOptionsDialog dialog(std::move(chooseFolder), parent);
    dialog.SetUserName(dataModule.UserName());
    dialog.SetUnsentDir(dataModule.UnsentDir());
    dialog.SetCompletion(dataModule.Completion());
    dialog.SetCopyDetails(dataModule.CopyDetails());
    if (dialog.exec() == QDialog::Rejected)
        return false;
    // The name first: when it cannot be written, the folder stays as it was.
    dataModule.SetUserName(dialog.UserName());
    const QString oldDir = dataModule.UnsentDir();
    const FileMoves::TMoveResult moves = dataModule.SetUnsentDir(dialog.UnsentDir());
    dataModule.SetCompletion(dialog.Completion());
    dataModule.SetCopyDetails(dialog.CopyDetails());
    if (!moves.complete()) {
        // The new folder is stored, so files left in the old one are named by no setting:
        // the indexer hears which they are before anything else happens.
        TMessageBoxAsker boxes(parent);
        (asker ? *asker : boxes).refuse(unmovedFilesMessage(oldDir, dataModule.UnsentDir(), moves));
    }
    return true;
}
