// The desktop layer's document opener: the viewer is handed a document
// only; nothing there, or a folder of that name, is not shown, so the
// caller tries the document's web copy instead.

#include "desktopplatform.h"
#include "platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sendera;

// Stands in for the desktop's viewer: the file addresses handed to it.
class Viewer : public QObject {
    Q_OBJECT
public:
    QList<QUrl> shown;
public slots:
    void show(const QUrl &url) { shown.append(url); }
};

class TestDesktopPlatform : public QObject {
    Q_OBJECT

private slots:
    void opensOnlyAFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a document") << "file" << true;
        QTest::newRow("nothing there") << "missing" << false;
        QTest::newRow("a folder of that name") << "folder" << false;
    }
    void opensOnlyAFile()
    {
        QFETCH(QString, what);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DeportesCentros.pdf"));
        if (what == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        } else if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        }
        Viewer viewer;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "show");
        useDesktopPlatform();
        const bool opened = platform().openDocument(path);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(opened, opens);
        QCOMPARE(viewer.shown, opens ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
    }
};

QTEST_MAIN(TestDesktopPlatform)
#include "tst_desktopplatform.moc"
