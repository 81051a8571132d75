#pragma once

#include "ui/WindowFont.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QListWidget;

// The screen-font dialog: fonts for Latin text that are installed, sizes 6 to 12 points,
// bold and italic, underline, strike-out and a colour, with a sample. Qt's own font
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

private:
    void updateSample();

    TWindowFont FCurrent;
    QFontComboBox *FontNameCombo = nullptr;
    QComboBox *FontStyleCombo = nullptr;
    QListWidget *FontSizeList = nullptr;
    QCheckBox *UnderlineBox = nullptr;
    QCheckBox *StrikeOutBox = nullptr;
    QComboBox *ColourCombo = nullptr;
    QLabel *SampleLabel = nullptr;
};
