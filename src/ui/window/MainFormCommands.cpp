// The toolbar's commands that belong to the window as a whole (help, font and options).

#include "ui/window/MainForm.h"

#include "store/MainData.h"
#include "ui/editors/CodeCombo.h"
#include "ui/editors/DateEdit.h"
#include "ui/dialogs/FontDialog.h"
#include "ui/dialogs/HelpPage.h"
#include "ui/dialogs/MessageBoxAsker.h"
#include "ui/dialogs/OptsForm.h"
#include "ui/editors/PromptEdit.h"
#include "ui/editors/TypingHelp.h"

#include <QDir>

void TBrenlowMainForm::HelpButtonClick()
{
    const TSystemServices &services = FData.Services();
    // Only a page that is there is handed to the shell: the shell would as readily start
    // a program of that name, and a missing page is simply not shown.
    const QString page = HelpPage::find(services.ExecutablePath);
    if (page.isEmpty() || !services.ShellOpen)
        return;
    // Without a program to show it (no opener installed) the indexer learns where the
    // page is, to open it by hand.
    if (!services.ShellOpen(page))
        showStatus(QStringLiteral("No program could be found to show the help page; it is %1")
                       .arg(QDir::toNativeSeparators(page)));
}

void TBrenlowMainForm::FontButtonClick()
{
    const auto choose = FSeams.ChooseFont ? FSeams.ChooseFont : TFontDialog::choose;
    if (const std::optional<TWindowFont> chosen = choose(this, FWindowFont))
        setWindowFont(*chosen);
}

void TBrenlowMainForm::OptsButtonClick()
{
    ShowOptionsDialog(FData, this, FSeams.ChooseFolder, &asker());
    if (FTypingHelp)
        FTypingHelp->readSettings();
}

IAsker &TBrenlowMainForm::asker()
{
    if (FSeams.Asker)
        return *FSeams.Asker;
    if (!FMessageBoxAsker)
        FMessageBoxAsker = std::make_unique<TMessageBoxAsker>(this);
    return *FMessageBoxAsker;
}
