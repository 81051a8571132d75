#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brenlow Indexer"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Brenlow Indexer 7"));
    window.show();
    return app.exec();
}
