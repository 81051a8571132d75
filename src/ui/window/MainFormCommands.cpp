// The toolbar's commands that belong to the window as a whole (help, font and options),
// and the record checks that every post runs on what the editors show.

#include "ui/window/MainForm.h"

#include "checks/RecordCheck.h"
#include "store/files/Abort.h"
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
    if (!FSeams.DataModule)
        return;
    const TSystemServices &services = FSeams.DataModule->Services();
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
    if (FSeams.DataModule)
        ShowOptionsDialog(*FSeams.DataModule, this, FSeams.ChooseFolder, &asker());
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

void TBrenlowMainForm::DataSetBeforePost()
{
    // The checks read the editors as the indexer sees them: an empty editor without the
    // focus shows its prompt, and the checks know the prompts.
    TRecordSnapshot shown;
    shown.FullName = FullNameEdit->shownText();
    shown.EventDate = DatePicker->date();
    if (DatePicker->textFormsNoDate())
        shown.UnreadableEventDate = DatePicker->text();
    shown.DateType = DateCombo->position();
    shown.DateTypeText = DateCombo->currentText();
    shown.AtLocn = AtLocnEdit->shownText();
    shown.LateOfLocn = LateOfLocnEdit->shownText();
    shown.FormerlyOfLocn = FormerlyLocnEdit->shownText();
    shown.BirthDate = BirthDateEdit->shownText();
    shown.BirthLocn = BirthLocnEdit->shownText();
    shown.Age = AgeEdit->shownText();
    shown.AgeType = AgeCombo->position();
    shown.AgeTypeText = AgeCombo->currentText();
    shown.NoticeType = NoticeTypeCombo->position();
    shown.ObitRangeVisible = !ObitRangeEdit->isHidden();
    shown.ObitRange = ObitRangeEdit->shownText();
    shown.PrevName1 = PrevName1Edit->shownText();
    shown.PrevName2 = PrevName2Edit->shownText();
    shown.PrevName3 = PrevName3Edit->shownText();
    shown.IssueDate = IssuePicker->date();

    const TSystemServices *services = FSeams.DataModule ? &FSeams.DataModule->Services() : nullptr;
    const TRegionalSettings regional = services ? services->Regional : TRegionalSettings();
    const QDate today = services && services->Today ? services->Today() : QDate::currentDate();
    const QString fault = CheckRecord(shown, asker(), regional, today);
    if (fault.isEmpty())
        return;
    if (auto *editor = findChild<QWidget *>(fault))
        editor->setFocus();
    throw EAbort();
}
