// The web and document openers the buttons share: a document falls back to
// its copy on the web, and what does not open at all is told to the user.

#include "fakeplatform.h"
#include "platform.h"
#include "startup.h"
#include "texts.h"

#include <QTest>

using namespace sendera;

class TestOpeners : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        releaseTables();
        interfaceTexts().slot[607].set(QByteArrayLiteral("No se puede abrir"));
    }

    void webAddress_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("opens") << true;
        QTest::newRow("no browser") << false;
    }
    void webAddress()
    {
        QFETCH(bool, opens);
        test::FakePlatform fake;
        fake.openSucceeds = opens;
        const QUrl url(QStringLiteral("https://www.example.org/page"));
        QCOMPARE(openWebAddress(url), opens);
        QCOMPARE(fake.openedUrls, QList<QUrl>{url});
        QCOMPARE(fake.messages, opens ? QStringList() : QStringList{QStringLiteral("No se puede abrir")});
    }

    // The fake answers every opening alike: either the document opens, or
    // neither it nor its web copy does.
    void documentWithWebCopy_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("withCopy");
        QTest::addColumn<int>("urls");
        QTest::newRow("document opens") << true << true << 0;
        QTest::newRow("nothing opens") << false << true << 1;
        QTest::newRow("nothing opens, no copy") << false << false << 0;
    }
    void documentWithWebCopy()
    {
        QFETCH(bool, opens);
        QFETCH(bool, withCopy);
        QFETCH(int, urls);
        test::FakePlatform fake;
        fake.openSucceeds = opens;
        const QUrl copy = withCopy ? QUrl(QStringLiteral("https://www.example.org/doc.pdf")) : QUrl();
        QCOMPARE(openDocumentOrWebCopy(QStringLiteral("pdf/doc.pdf"), copy), opens);
        QCOMPARE(fake.openedDocuments, QStringList{QStringLiteral("pdf/doc.pdf")});
        QCOMPARE(fake.openedUrls.size(), urls);
        QCOMPARE(fake.messages, opens ? QStringList() : QStringList{QStringLiteral("No se puede abrir")});
    }
};

QTEST_MAIN(TestOpeners)
#include "tst_platform.moc"
