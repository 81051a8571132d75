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

void TBrenlowMainForm::HelpButtonClick()
{
    const TSystemServices &services = FData.Services();
    // Only a page that is there is handed to the shell: the shell would as readily start
    // a program of that name, and a missing page is simply not shown.
    const QString page = HelpPage::find(services.ExecutablePath);
    if (page.isEmpty() || !services.ShellOpen)
        return;
    services.ShellOpen(page);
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
