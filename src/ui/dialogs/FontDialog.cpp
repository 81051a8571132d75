#include "ui/dialogs/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int SmallestSize = 6;
constexpr int LargestSize = 20;

// The preview: a line of a record as the indexer types one.
const char *const SampleRecord = "SMITH, Mary Ellen (née O'BRIEN)  14/06/2019  Death  at Ballarat, late of Sebastopol, aged 84";

// A family name without the foundry that Qt adds when two foundries make a family of
// the same name ("Nimbus Sans [urw]"): the indexer chooses the family, not the foundry.
QString withoutFoundry(const QString &family)
{
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

// What a record's text is made of: the Latin letters in both cases, the figures, the
// marks of names, places and dates, and the accented letters of the names indexers key
// ("née", "MÜLLER", "NUÑEZ").
constexpr char32_t RecordCharacters[] =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789,./-'()&\u00E9\u00E8\u00EB\u00E7\u00F1\u00F6\u00FC\u00C9\u00D6\u00DC";

// Whether a family draws a record's text with glyphs of its own, as text: every letter
// and mark a record holds from the family itself (not lent by another), in an upright
// face, and not the alphabets of a formula font. A symbol or dingbat font lacks the
// letters; a script font has only slanted faces.
bool drawsRecordText(const QString &family)
{
    if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isSmoothlyScalable(family))
        return false;
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    if (!systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::Symbol))
        return false;
    const QStringList styles = QFontDatabase::styles(family);
    if (std::all_of(styles.begin(), styles.end(),
                    [&family](const QString &style) { return QFontDatabase::italic(family, style); }))
        return false;
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    if (!raw.isValid() || !raw.familyName().startsWith(withoutFoundry(family), Qt::CaseInsensitive))
        return false;
    for (const char32_t c : RecordCharacters)
        if (c && !raw.supportsCharacter(c))
            return false;
    // A symbol or dingbat font that keeps its signs where the letters belong ("a" is alpha)
    // claims the Latin letters on Windows. In a text font an accented letter is as wide
    // as its letter; in such a font they are unrelated signs.
    for (const auto &[plain, accented] : {std::pair{u'e', u'\u00E9'}, {u'n', u'\u00F1'}, {u'o', u'\u00F6'}, {u'U', u'\u00DC'}}) {
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(plain)) + QChar(accented));
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        if (advances.size() != 2 || !qFuzzyCompare(advances.at(0).x(), advances.at(1).x()))
            return false;
    }
    // A text font may carry a few formula glyphs; a formula font carries the table that
    // lays out formulas and the mathematical alphabets (bold capital A and on).
    return raw.fontTable("MATH").isEmpty() || !raw.supportsCharacter(char32_t(0x1D400));
}

} // namespace

QStringList TFontDialog::recordFontFamilies()
{
    QStringList families;
    const QStringList installed = QFontDatabase::families(QFontDatabase::Latin);
    for (const QString &family : installed) {
        const QString name = withoutFoundry(family);
        if (!families.contains(name, Qt::CaseInsensitive) && drawsRecordText(family))
            families << name;
    }
    return families;
}

namespace {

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

    FontNameCombo = new QComboBox(this);
    FontNameCombo->setObjectName(QStringLiteral("FontNameCombo"));
    FontNameCombo->addItems(recordFontFamilies());
    // The window's font is shown as the installed family that draws it (a Windows font
    // named in the settings is drawn by its stand-in); confirming without choosing
    // another family keeps the name as the settings have it.
    FShownFamily = withoutFoundry(QFontInfo(current.toFont()).family());
    int shown = FontNameCombo->findText(current.Name, Qt::MatchFixedString);
    if (shown < 0)
        shown = FontNameCombo->findText(FShownFamily, Qt::MatchFixedString);
    if (shown < 0) {
        FontNameCombo->insertItem(0, FShownFamily);
        shown = 0;
    }
    FontNameCombo->setCurrentIndex(shown);
    FShownFamily = FontNameCombo->currentText();

    FontStyleCombo = new QComboBox(this);
    FontStyleCombo->setObjectName(QStringLiteral("FontStyleCombo"));
    FontStyleCombo->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                              QStringLiteral("Bold Italic")});
    FontStyleCombo->setCurrentIndex((current.Bold ? 2 : 0) + (current.Italic ? 1 : 0));

    FontSizeList = new QListWidget(this);
    FontSizeList->setObjectName(QStringLiteral("FontSizeList"));
    for (int size = SmallestSize; size <= LargestSize; ++size)
        FontSizeList->addItem(QString::number(size));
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
    for (const TNamedColour &c : NamedColours)
        ColourCombo->addItem(swatch(TWindowFont::decodeColour(c.Value, palette())), QString::fromLatin1(c.Name), c.Value);
    if (ColourCombo->findData(current.Colour) < 0)
        ColourCombo->addItem(swatch(current.color(palette())), QStringLiteral("Custom"), current.Colour);
    ColourCombo->setCurrentIndex(ColourCombo->findData(current.Colour));

    SampleLabel = new QLabel(QString::fromUtf8(SampleRecord), this);
    SampleLabel->setObjectName(QStringLiteral("SampleLabel"));
    SampleLabel->setAlignment(Qt::AlignCenter);
    SampleLabel->setWordWrap(true);
    SampleLabel->setMinimumSize(360, 48);
    SampleLabel->setFrameShape(QFrame::StyledPanel);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The family, its style and the effects down the left; the sizes down the right
    // beside them, every one in view; the sample across the foot. The effects take
    // whatever height the sizes need beyond the left-hand controls, so neither column
    // leaves an empty space under it.
    auto *effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(UnderlineBox);
    effectsLayout->addWidget(StrikeOutBox);
    effectsLayout->addWidget(new QLabel(QStringLiteral("&Color:"), effects));
    effectsLayout->addWidget(ColourCombo);
    effectsLayout->addStretch(1);
    const int sizeRows = FontSizeList->count() * FontSizeList->sizeHintForRow(0);
    FontSizeList->setMinimumHeight(sizeRows + 2 * FontSizeList->frameWidth());
    FontSizeList->setFixedWidth(
        qMax(FontSizeList->sizeHintForColumn(0), fontMetrics().horizontalAdvance(QStringLiteral("Size:")))
        + 2 * FontSizeList->frameWidth() + 12);
    FontSizeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("&Font:"), this), 0, 0);
    grid->addWidget(FontNameCombo, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Font st&yle:"), this), 2, 0);
    grid->addWidget(FontStyleCombo, 3, 0);
    grid->addWidget(effects, 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("&Size:"), this), 0, 1);
    grid->addWidget(FontSizeList, 1, 1, 4, 1);
    grid->addWidget(SampleLabel, 5, 0, 1, 2);
    grid->setRowStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    const auto labels = findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->text() == QStringLiteral("&Font:")) label->setBuddy(FontNameCombo);
        if (label->text() == QStringLiteral("Font st&yle:")) label->setBuddy(FontStyleCombo);
        if (label->text() == QStringLiteral("&Size:")) label->setBuddy(FontSizeList);
        if (label->text() == QStringLiteral("&Color:")) label->setBuddy(ColourCombo);
    }

    connect(FontNameCombo, &QComboBox::currentIndexChanged, this, &TFontDialog::updateSample);
    connect(FontStyleCombo, &QComboBox::currentIndexChanged, this, &TFontDialog::updateSample);
    connect(FontSizeList, &QListWidget::currentRowChanged, this, &TFontDialog::updateSample);
    connect(UnderlineBox, &QCheckBox::toggled, this, &TFontDialog::updateSample);
    connect(StrikeOutBox, &QCheckBox::toggled, this, &TFontDialog::updateSample);
    connect(ColourCombo, &QComboBox::currentIndexChanged, this, &TFontDialog::updateSample);
    updateSample();
}

TWindowFont TFontDialog::chosenFont() const
{
    TWindowFont font = FCurrent;
    const QString family = FontNameCombo->currentText();
    if (family != FShownFamily)
        font.Name = family;
    const int style = FontStyleCombo->currentIndex();
    font.Bold = style >= 2;
    font.Italic = style == 1 || style == 3;
    font.Size = SmallestSize + qMax(0, FontSizeList->currentRow());
    font.Underline = UnderlineBox->isChecked();
    font.StrikeOut = StrikeOutBox->isChecked();
    font.Colour = ColourCombo->currentData().toInt();
    return font;
}

void TFontDialog::updateSample()
{
    const TWindowFont font = chosenFont();
    SampleLabel->setFont(font.toFont());
    // The sample takes the lines it needs at the chosen size; the dialog grows with it.
    SampleLabel->setMinimumHeight(qMax(48, SampleLabel->heightForWidth(qMax(SampleLabel->width(), 360))));
    if (layout())
        layout()->activate();
    QPalette palette = SampleLabel->palette();
    palette.setColor(QPalette::WindowText, font.color(this->palette()));
    SampleLabel->setPalette(palette);
}

std::optional<TWindowFont> TFontDialog::choose(QWidget *parent, const TWindowFont &current)
{
    TFontDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenFont();
}
