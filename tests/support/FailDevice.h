#pragma once

#include <QIODevice>

// A device that takes `limit` bytes and then refuses every write, as a disk that fills
// up does: a writer that takes a QIODevice is tested with it for what a failed write
// leaves and says. `Written` counts what it took.
class TFailDevice : public QIODevice
{
public:
    explicit TFailDevice(qint64 limit, QString errorText = QStringLiteral("No space left on device"))
        : FLimit(limit), FErrorText(std::move(errorText))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    qint64 Written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        if (Written >= FLimit) {
            setErrorString(FErrorText);
            return -1;
        }
        const qint64 n = qMin(length, FLimit - Written);
        Written += n;
        return n;
    }

private:
    qint64 FLimit;
    QString FErrorText;
};
