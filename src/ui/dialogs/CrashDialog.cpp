/*
 * Builds a modal dialog with an icon, the message, a hidden read-only box with the details and
 * four buttons; choose runs it and returns what was picked. Continue, Restart and Close each store
 * their choice in FChoice and accept. Closing the window leaves FChoice as choose set it, which is
 * Continue.
 */
#include "ui/dialogs/CrashDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TCrashDialog::TCrashDialog(const QString &message, const QString &details, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CrashDialog"));
    setWindowTitle(QStringLiteral("Brenlow Indexer"));
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    auto *text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("CrashMessage"));
    text->setWordWrap(true);

    FDetails = new QPlainTextEdit(details, this);
    FDetails->setObjectName(QStringLiteral("CrashDetails"));
    FDetails->setReadOnly(true);
    // Hidden until the details button is pressed; its minimum height counts only once it is shown.
    FDetails->setVisible(false);
    FDetails->setMinimumHeight(120);

    FDetailsButton = new QPushButton(QStringLiteral("&Show details"), this);
    FDetailsButton->setObjectName(QStringLiteral("DetailsButton"));
    auto *continueButton = new QPushButton(QStringLiteral("&Continue"), this);
    continueButton->setObjectName(QStringLiteral("ContinueButton"));
    auto *restartButton = new QPushButton(QStringLiteral("&Restart"), this);
    restartButton->setObjectName(QStringLiteral("RestartButton"));
    auto *closeButton = new QPushButton(QStringLiteral("C&lose"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    // As the default button, Continue is what Enter picks.
    continueButton->setDefault(true);

    connect(FDetailsButton, &QPushButton::clicked, this, [this] {
        FDetails->setVisible(!FDetails->isVisible());
        FDetailsButton->setText(FDetails->isVisible() ? QStringLiteral("Hide &details") : QStringLiteral("&Show details"));
        // Resizes the dialog to its size hint, so it grows when the details show and shrinks when
        // they hide.
        adjustSize();
    });
    // Every button accepts, so the choice lives only in FChoice and not in the result of exec.
    connect(continueButton, &QPushButton::clicked, this, [this] { FChoice = TCrashChoice::Continue; accept(); });
    connect(restartButton, &QPushButton::clicked, this, [this] { FChoice = TCrashChoice::Restart; accept(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { FChoice = TCrashChoice::Close; accept(); });

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FDetailsButton);
    buttons->addStretch(1);
    buttons->addWidget(continueButton);
    buttons->addWidget(restartButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch 1 gives the details box any extra height when the dialog is made taller.
    layout->addWidget(FDetails, 1);
    layout->addLayout(buttons);
}

TCrashChoice TCrashDialog::choose()
{
    // Reset before each run, so a dialog shown again and closed without a button reports Continue
    // rather than the previous choice.
    FChoice = TCrashChoice::Continue;
    exec();
    return FChoice;
}
