/*
 * Builds a modal dialog that edits a TWindowFont. The constructor presets each control from the
 * current font, lays the controls out, and connects every change to updateSample. updateSample
 * rebuilds the font through chosenFont and shows it on the sample label. chosenFont starts from a
 * copy of the stored font and overwrites the name, style, size, effects and colour from the
 * controls, so any field without a control passes through unchanged. choose runs the dialog and
 * returns that font only when OK is pressed.
 */
#include "ui/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// These are the sizes offered, in points. List rows 0 to 6 hold them, so a row turns into a size
// by adding SmallestSize.
constexpr int SmallestSize = 6;
constexpr int LargestSize = 12;

// The sixteen colours of the classic font dialog, as 0x00BBGGRR values.
struct TNamedColour
{
    const char *Name;
    int Value;
};
constexpr TNamedColour NamedColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
};

// A 16 by 12 pixel block of one colour, used as a combo-box item icon.
QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

TFontDialog::TFontDialog(const TWindowFont &current, QWidget *parent) : QDialog(parent), FCurrent(current)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Font"));

    FontNameCombo = new QFontComboBox(this);
    FontNameCombo->setObjectName(QStringLiteral("FontNameCombo"));
    FontNameCombo->setWritingSystem(QFontDatabase::Latin);
    FontNameCombo->setEditable(false);
    // A stored font that is not installed still shows its name, so that cancelling or
    // keeping it leaves the name as it was.
    if (FontNameCombo->findText(current.Name) < 0)
        FontNameCombo->addItem(current.Name);
    // After the addition above, the stored name is in the list, so this selects it rather than
    // leaving no selection.
    FontNameCombo->setCurrentIndex(FontNameCombo->findText(current.Name));

    FontStyleCombo = new QComboBox(this);
    FontStyleCombo->setObjectName(QStringLiteral("FontStyleCombo"));
    FontStyleCombo->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                              QStringLiteral("Bold Italic")});
    // The index encodes the style: Bold adds 2 and Italic adds 1. Bold alone gives 2 (Bold) and
    // both give 3 (Bold Italic); chosenFont decodes it the same way.
    FontStyleCombo->setCurrentIndex((current.Bold ? 2 : 0) + (current.Italic ? 1 : 0));

    FontSizeList = new QListWidget(this);
    FontSizeList->setObjectName(QStringLiteral("FontSizeList"));
    for (int size = SmallestSize; size <= LargestSize; ++size)
        FontSizeList->addItem(QString::number(size));
    // A stored size outside 6 to 12 is clamped for the selection. For example, 14 selects row 6
    // (12 points), so confirming the dialog stores 12.
    const int size = qBound(SmallestSize, current.Size, LargestSize);
    FontSizeList->setCurrentRow(size - SmallestSize);

    UnderlineBox = new QCheckBox(QStringLiteral("&Underline"), this);
    UnderlineBox->setObjectName(QStringLiteral("UnderlineBox"));
    UnderlineBox->setChecked(current.Underline);
    StrikeOutBox = new QCheckBox(QStringLiteral("Stri&keout"), this);
    StrikeOutBox->setObjectName(QStringLiteral("StrikeOutBox"));
    StrikeOutBox->setChecked(current.StrikeOut);

    ColourCombo = new QComboBox(this);
    ColourCombo->setObjectName(QStringLiteral("ColourCombo"));
    // A system colour (the window-text colour as the program starts) keeps its own entry,
    // so that confirming the dialog without touching the colour keeps it a system colour.
    if (TWindowFont::isSystemColour(current.Colour))
        ColourCombo->addItem(swatch(current.color(palette())), QStringLiteral("Automatic"), current.Colour);
    // Each named entry's item data is its value, which chosenFont reads back; decodeColour gives
    // the QColor for its swatch.
    for (const TNamedColour &c : NamedColours)
        ColourCombo->addItem(swatch(TWindowFont::decodeColour(c.Value, palette())), QString::fromLatin1(c.Name), c.Value);
    // A colour that is neither a system nor a named one gets a Custom entry, so findData below
    // finds the current colour in every case.
    if (ColourCombo->findData(current.Colour) < 0)
        ColourCombo->addItem(swatch(current.color(palette())), QStringLiteral("Custom"), current.Colour);
    ColourCombo->setCurrentIndex(ColourCombo->findData(current.Colour));

    SampleLabel = new QLabel(QStringLiteral("AaBbYyZz"), this);
    SampleLabel->setObjectName(QStringLiteral("SampleLabel"));
    SampleLabel->setAlignment(Qt::AlignCenter);
    SampleLabel->setMinimumHeight(48);
    SampleLabel->setFrameShape(QFrame::StyledPanel);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("&Font:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Font st&yle:"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("&Size:"), this), 0, 2);
    grid->addWidget(FontNameCombo, 1, 0, Qt::AlignTop);
    grid->addWidget(FontStyleCombo, 1, 1, Qt::AlignTop);
    grid->addWidget(FontSizeList, 1, 2);
    auto *effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(UnderlineBox);
    effectsLayout->addWidget(StrikeOutBox);
    effectsLayout->addWidget(new QLabel(QStringLiteral("&Color:"), effects));
    effectsLayout->addWidget(ColourCombo);
    grid->addWidget(effects, 2, 0);
    grid->addWidget(SampleLabel, 2, 1, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Buddies are matched by label text, which gives each ampersand shortcut its control; a
    // label's text must be changed here as well as where it is created.
    const auto labels = findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->text() == QStringLiteral("&Font:")) label->setBuddy(FontNameCombo);
        if (label->text() == QStringLiteral("Font st&yle:")) label->setBuddy(FontStyleCombo);
        if (label->text() == QStringLiteral("&Size:")) label->setBuddy(FontSizeList);
        if (label->text() == QStringLiteral("&Color:")) label->setBuddy(ColourCombo);
    }

    // The signals' arguments are dropped: updateSample reads every control through chosenFont.
    connect(FontNameCombo, &QComboBox::currentIndexChanged, this, &TFontDialog::updateSample);
    connect(FontStyleCombo, &QComboBox::currentIndexChanged, this, &TFontDialog::updateSample);
    connect(FontSizeList, &QListWidget::currentRowChanged, this, &TFontDialog::updateSample);
    connect(UnderlineBox, &QCheckBox::toggled, this, &TFontDialog::updateSample);
    connect(StrikeOutBox, &QCheckBox::toggled, this, &TFontDialog::updateSample);
    connect(ColourCombo, &QComboBox::currentIndexChanged, this, &TFontDialog::updateSample);
    // Draws the preset font once, since the values set before these connections sent no signal.
    updateSample();
}

TWindowFont TFontDialog::chosenFont() const
{
    TWindowFont font = FCurrent;
    font.Name = FontNameCombo->currentText();
    const int style = FontStyleCombo->currentIndex();
    font.Bold = style >= 2;
    font.Italic = style == 1 || style == 3;
    // currentRow is -1 when no row is selected, and qMax turns that into 6 points; row 3 gives 9
    // points.
    font.Size = SmallestSize + qMax(0, FontSizeList->currentRow());
    font.Underline = UnderlineBox->isChecked();
    font.StrikeOut = StrikeOutBox->isChecked();
    // This is the entry's stored value, which can also be the Automatic or Custom value kept from
    // the current font.
    font.Colour = ColourCombo->currentData().toInt();
    return font;
}

void TFontDialog::updateSample()
{
    const TWindowFont font = chosenFont();
    SampleLabel->setFont(font.toFont());
    QPalette palette = SampleLabel->palette();
    // The colour is resolved with the dialog's palette and set as the label's WindowText, the role
    // a QLabel draws its text with.
    palette.setColor(QPalette::WindowText, font.color(this->palette()));
    SampleLabel->setPalette(palette);
}

std::optional<TWindowFont> TFontDialog::choose(QWidget *parent, const TWindowFont &current)
{
    // The dialog lives on the stack and runs modally; the font is read from it before it is
    // destroyed.
    TFontDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenFont();
}
