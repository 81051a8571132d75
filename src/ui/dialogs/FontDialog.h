#pragma once

#include "ui/window/WindowFont.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

// The screen-font dialog: installed fonts that draw Latin text with glyphs of their own,
// sizes 6 to 20 points, bold and italic, underline, strike-out and a colour, with a line
// of a record as the sample. Qt's own font
// dialog offers no colour, which the indexers use to tell the window apart on a busy
// screen.
class TFontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TFontDialog(const TWindowFont &current, QWidget *parent = nullptr);

    TWindowFont chosenFont() const;

    // Shows the dialog preset to `current`; the chosen font, or nothing when cancelled.
    static std::optional<TWindowFont> choose(QWidget *parent, const TWindowFont &current);

    // The families offered: installed, Latin, scalable, with real letters (no symbol or
    // dingbat fonts), each name once. Reads the whole font list, so only the dialog asks.
    static QStringList recordFontFamilies();

private:
    void updateSample();

    TWindowFont FCurrent;
    QString FShownFamily; // the family shown for the window's font when the dialog opened
    QComboBox *FontNameCombo = nullptr;
    QComboBox *FontStyleCombo = nullptr;
    QListWidget *FontSizeList = nullptr;
    QCheckBox *UnderlineBox = nullptr;
    QCheckBox *StrikeOutBox = nullptr;
    QComboBox *ColourCombo = nullptr;
    QLabel *SampleLabel = nullptr;
};
